#include "console/api/geometry.h"

#include "console/document.h"
#include "console/unit_notation.h"
#include "host/api.h"

namespace {

/// Relative to the lengths involved.
constexpr double kTolerance = 1e-10;

enum SystemCode { World = 0, User = 1, Display = 2 };

/// The entities whose points lie in a plane of their own. The others have world coordinates.
constexpr WideView kFlatTypes[] = {u"ARC",   u"ATTDEF", u"ATTRIB",     u"CIRCLE",
                                   u"HATCH", u"INSERT", u"LWPOLYLINE", u"POLYLINE",
                                   u"SHAPE", u"SOLID",  u"TEXT",       u"TRACE"};

}  // namespace

double ConsoleGeometry::Angle(const Point& from, const Point& to) {
  return normalAngle(std::atan2(to[1] - from[1], to[0] - from[0]));
}

Point ConsoleGeometry::Polar(const Point& from, double angle, double distance) {
  return from + Point{std::cos(angle), std::sin(angle), 0} * distance;
}

HostCode ConsoleGeometry::Inters(const std::array<Point, 4>& ends, bool onSegments, Point& point) {
  const Point first = ends[1] - ends[0], second = ends[3] - ends[2], gap = ends[2] - ends[0];
  const Point normal = cross(first, second);
  if (!(length(normal) > kTolerance * length(first) * length(second))) return HostCode::NoResult;
  const double size = length(first) + length(second) + length(ends[0]) + length(ends[2]);
  if (std::abs(dot(gap, normal)) > kTolerance * size * length(normal)) return HostCode::NoResult;

  const double alongFirst = dot(cross(gap, second), normal) / dot(normal, normal);
  const double alongSecond = dot(cross(gap, first), normal) / dot(normal, normal);
  const auto isOnSegment = [](double along) { return std::abs(along - 0.5) <= 0.5 + kTolerance; };
  if (onSegments && !(isOnSegment(alongFirst) && isOnSegment(alongSecond))) {
    return HostCode::NoResult;
  }
  point = ends[0] + first * alongFirst;
  return HostCode::Ok;
}

std::optional<Frame> ConsoleGeometry::frameOf(const gxa_resbufW& system) const {
  if (system.type == GXA_POINT_3D) return Frame::withNormal(std::to_array(system.value.point));
  if (system.type == GXA_SHORT) {
    if (system.value.int16 == User) return document_.variables().userFrame();
    // The console's view is always from above.
    if (system.value.int16 == World || system.value.int16 == Display) return Frame();
  }
  if (system.type != GXA_ENTITY) return std::nullopt;
  const OdDbObject* entity =
      document_.database().openObject(CVyAPI::GetObjectId({std::to_array(system.value.name)}));
  if (!entity || !entity->isEntity()) return std::nullopt;
  if (entity->type() == u"VERTEX") entity = entity->owner();
  const bool isFlat =
      std::ranges::count(kFlatTypes, WideView(entity->type())) && entity->has(GroupCode::Normal);
  return isFlat ? Frame::withNormal((*entity)[GroupCode::Normal].point()) : Frame();
}

HostCode ConsoleGeometry::Trans(const Point& point, const gxa_resbufW& from, const gxa_resbufW& to,
                                bool isDisplacement, Point& transformed) {
  std::optional<Frame> source = frameOf(from), target = frameOf(to);
  if (!source || !target) return document_.fail(HostError::InvalidArgument);
  if (isDisplacement) source->origin = target->origin = {};
  transformed = target->fromWorld(source->toWorld(point));
  return HostCode::Ok;
}

HostCode ConsoleGeometry::OSnap(const Point&, const CVyString&, Point&) {
  return document_.fail(HostError::Unsupported);
}

HostCode ConsoleGeometry::TextBox(const gxa_resbufW*, Point&, Point&) {
  return document_.fail(HostError::Unsupported);
}
