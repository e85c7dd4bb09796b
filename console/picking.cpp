/*
 * Finds entities by measuring a box around each and testing it against a point, a window, a
 * polygon or a fence. The public functions turn the user's points into world coordinates, and a
 * Surveyor computes the boxes, going down into blocks and remembering each block's box for the
 * length of one query. Boxes are first built in an entity's own plane and then carried outwards by
 * matrices. The tests look at X and Y alone; Z matters only while boxes are being transformed.
 */
#include "console/picking.h"

#include <cmath>
#include <numbers>

#include "console/document.h"
#include "console/vectors.h"

namespace {

using namespace GroupCode;
using std::numbers::pi;

constexpr double kTolerance = 1e-9;
// Limits the recursion in boxOfBlock and the descent in nestedEntityAt, which a block that
// contains itself could otherwise keep going.
constexpr std::size_t kDeepestBlock = 100;
constexpr Matrix kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Points are columns, so in a * b the right-hand matrix acts first. Products here read from the
// innermost placing on the right to the world on the left.
Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) product[i][j] += a[i][k] * b[k][j];
    }
  }
  return product;
}

Point operator*(const Matrix& m, const Point& p) {
  // The point counts as having a fourth coordinate of 1, which brings in the translation. The
  // bottom row is left out because it is 0, 0, 0, 1 in the matrices made here.
  const auto row = [&](int i) {
    return m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3];
  };
  return {row(0), row(1), row(2)};
}

/// Scales, turns about the Z axis, and then moves.
Matrix placing(const Point& at, double angle = 0, const Point& scale = {1, 1, 1}) {
  const double c = std::cos(angle), s = std::sin(angle);
  // With at (10, 0, 0), a quarter turn and a scale of 2 in X, the point (1, 0, 0) is scaled to (2,
  // 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0).
  return {{{c * scale[0], -s * scale[1], 0, at[0]},
           {s * scale[0], c * scale[1], 0, at[1]},
           {0, 0, scale[2], at[2]},
           {0, 0, 0, 1}}};
}

/// From the plane that a flat entity lies in to the coordinates of its owner.
Matrix planeOf(const OdDbObject& entity) {
  const auto [origin, x, y, z] = Frame::withNormal(entity[Normal].point()).value_or(Frame());
  // The axes of the plane are the columns, so a point's coordinates in the plane become multiples
  // of them. There is no translation.
  return {{{x[0], y[0], z[0], 0}, {x[1], y[1], z[1], 0}, {x[2], y[2], z[2], 0}, {0, 0, 0, 1}}};
}

const OdDbObject* blockOf(const OdDbObject& entity) {
  return entity.type() == u"INSERT" ? entity.database().record(Table::Block, entity.name())
                                    : nullptr;
}

Matrix placingOf(const OdDbObject& insert, const OdDbObject& block) {
  const Point& base = (*block.opener())[Position].point();
  const Point scale = {insert[ScaleX].real(), insert[ScaleY].real(), insert[ScaleZ].real()};
  // From right to left, the block's base point goes to the origin, is scaled, turned and moved to
  // the insertion point, and then leaves the plane. With base 1, scale 2 and position 5 along X, a
  // block point at 3 lands at (3 - 1) * 2 + 5 = 9.
  return planeOf(insert) * placing(insert[Position].point(), insert[Rotation].real(), scale) *
         placing(Point{} - base);
}

struct Box {
  // Starts inside out, with infinite limits, so that the first point added sets both corners.
  Point low = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

  // One axis is enough to look at, since add sets all three together.
  bool isEmpty() const { return !(low[0] <= high[0]); }
  // Width plus depth and not the area, which would be 0 for a level line of any length. This is
  // what memberAt ranks by.
  double size() const { return high[0] - low[0] + high[1] - low[1]; }

  Box& add(const Point& point) {
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], point[i]);
      high[i] = std::max(high[i], point[i]);
    }
    return *this;
  }

  Box& add(const Box& other, const Matrix& transform = kIdentity) {
    // A turned box is no longer aligned with the axes, so all eight corners are carried over and
    // enclosed anew. The result can be larger than the contents: a unit square turned by 45
    // degrees gets a box about 1.41 wide. An empty box is skipped, as its infinite corners are not
    // places.
    for (int corner = 0; corner < 8 && !other.isEmpty(); ++corner) {
      // Bit i of the corner number chooses the side on axis i: corner 5, binary 101, is high X,
      // low Y and high Z.
      const auto pick = [&](int i) { return corner >> i & 1 ? other.high[i] : other.low[i]; };
      add(transform * Point{pick(0), pick(1), pick(2)});
    }
    return *this;
  }

  /// Counter-clockwise from one angle to the other.
  Box& addArc(const Point& centre, double radius, double from, double to) {
    const auto addAt = [&](double angle) { add(placing(centre, angle) * Point{radius, 0, 0}); };
    const auto turnTo = [&](double angle) {
      const double turn = std::fmod(angle - from, 2 * pi);
      // The turn is above 0 and at most 2 pi, so equal angles mean a full circle and not an arc of
      // no length.
      return turn > 0 ? turn : turn + 2 * pi;
    };
    addAt(from);
    addAt(to);
    // An arc reaches furthest at its ends or where it crosses an axis direction. From 300 to 60
    // degrees it turns by 120; the direction 0 comes after 60 and is added, while 90 would come
    // after 150 and is not.
    for (const double extreme : {0.0, pi / 2, pi, 3 * pi / 2}) {
      if (turnTo(extreme) <= turnTo(to)) addAt(extreme);
    }
    return *this;
  }

  /// The segment of a polyline, whose bulge is the tangent of a quarter of its angle.
  void addSegment(Point from, Point to, double bulge) {
    add(from).add(to);
    // A straight side, for which the division below would put the centre at or near infinity.
    if (std::abs(bulge) < kTolerance) return;
    // The centre lies off the middle of the chord by this share of its length, to the left for a
    // positive value. From (0, 0) to (2, 0) with bulge 1, reach is 0: centre (1, 0), radius 1, and
    // the half circle below the chord gives a box from (0, -1) to (2, 0).
    const double reach = (1 / bulge - bulge) / 4;
    const Point centre = {(from[0] + to[0]) / 2 - reach * (to[1] - from[1]),
                          (from[1] + to[1]) / 2 + reach * (to[0] - from[0]), from[2]};
    // A negative bulge runs clockwise, and addArc wants the opposite. The swap must follow the
    // centre, which depends on the original direction.
    if (bulge < 0) std::swap(from, to);
    const auto angleOf = [&](const Point& p) {
      return std::atan2(p[1] - centre[1], p[0] - centre[0]);
    };
    addArc(centre, std::hypot(from[0] - centre[0], from[1] - centre[1]), angleOf(from),
           angleOf(to));
  }

  bool meets(const Box& other) const { return reaches(other.high, other.low); }
  // The test for emptiness is needed here because the inside-out limits of an empty box would pass
  // as held. In meets they fail by themselves.
  bool holds(const Box& other) const { return !other.isEmpty() && reaches(other.low, other.high); }

 private:
  // Asks whether this box begins no later than down and ends no earlier than up. With the other
  // box's near corner as down, that means containing it; with its far corner, merely touching it.
  bool reaches(const Point& down, const Point& up) const {
    return low[0] - kTolerance <= down[0] && low[1] - kTolerance <= down[1] &&
           high[0] + kTolerance >= up[0] && high[1] + kTolerance >= up[1];
  }
};

Box polylineBox(const OdDbObject& polyline) {
  std::vector<std::pair<Point, double>> vertices;
  const auto collect = [&](const OdDbObject& source) {
    for (const Group& group : source.groups()) {
      if (group.code == Position) vertices.emplace_back(group.point(), 0);
      // A bulge comes after the point it belongs to and describes the side that starts there.
      if (group.code == Bulge && !vertices.empty()) vertices.back().second = group.real();
    }
  };
  // A polyline with a terminator keeps its vertices as members, and a point among its own groups
  // is not one of them.
  if (!polyline.terminator()) collect(polyline);
  for (const OdDbObject* vertex : polyline.members()) collect(*vertex);

  Box box;
  const bool isClosed = polyline[Flags].integer() & 1;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // The last vertex leads back to the first in a closed polyline and to itself in an open one,
    // so a single vertex still gives a box.
    const std::size_t next = i + 1 < vertices.size() ? i + 1 : isClosed ? 0 : i;
    box.addSegment(vertices[i].first, vertices[next].first, vertices[i].second);
  }
  return box;
}

bool isShown(const OdDbObject& entity) {
  if (entity.isErased() || entity[Invisible].integer()) return false;
  const OdDbObject* layer = entity.database().record(Table::Layer, entity[Layer].text());
  // An entity whose layer is not in the table counts as shown. A negative colour marks a layer
  // that is off.
  return !layer ||
         ((*layer)[Colour].integer() >= 0 && !((*layer)[Flags].integer() & LayerFlag::Frozen));
}

/// Measures each block once, however often it is inserted.
class Surveyor {
 public:
  Box boxOf(const OdDbObject& entity) {
    const CVyString& type = entity.type();
    const Point& at = entity[Position].point();
    if (const OdDbObject* block = blockOf(entity)) {
      // The members of the reference itself, its attributes, are already in the coordinates of its
      // owner; only the block's box has to be placed.
      return boxOfMembers(entity).add(boxOfBlock(*block), placingOf(entity, *block));
    }
    if (type == u"CIRCLE" || type == u"ARC") {
      const double from = entity[StartAngle].real(), to = entity[EndAngle].real();
      return Box().add(Box().addArc(at, entity[Radius].real(), from, to), planeOf(entity));
    }
    if (type == u"LWPOLYLINE" || type == u"POLYLINE") {
      // The elevation is measured along the plane's own normal, so it is applied before the
      // plane's matrix.
      return Box().add(polylineBox(entity),
                       planeOf(entity) * placing({0, 0, entity[Elevation].real()}));
    }
    if (type == u"TEXT" || type == u"ATTRIB") {
      // Without fonts, each character is a square.
      const double height = entity[Height].real();
      // A missing factor must count as 1, or the text would have no width. Six characters of
      // height 2 with factor 0.5 make a box 6 wide and 2 high.
      const double factor = entity.has(WidthFactor) ? entity[WidthFactor].real() : 1;
      const double width = height * factor * double(entity[Text].text().size());
      return Box().add(Box().add(Point{}).add(Point{width, height, 0}),
                       planeOf(entity) * placing(at, entity[Rotation].real()));
    }
    // Of any other type, only a few are known to have more than one point that is a place.
    const bool hasCorners = type == u"LINE" || type == u"3DFACE" || type == u"SOLID";
    Box box;
    for (const Group& group : entity.groups()) {
      const bool isCorner = hasCorners && group.code > Position && group.code <= Position + 3;
      if (group.code == Position || isCorner) box.add(group.point());
    }
    return box;
  }

  OdDbObject* memberAt(const OdDbObject& block, const Point& point, const Matrix& toWorld) {
    OdDbObject* best = nullptr;
    double smallest = HUGE_VAL;
    for (OdDbObject* member : block.members()) {
      if (!isShown(*member)) continue;
      const Box box = Box().add(boxOf(*member), toWorld);
      // An equal size does not lose, so of two identical boxes the later member wins. An empty box
      // never meets the point and needs no test of its own.
      if (!box.meets(Box().add(point)) || box.size() > smallest) continue;
      best = member;
      smallest = box.size();
    }
    return best;
  }

 private:
  Box boxOfMembers(const OdDbObject& owner) {
    Box box;
    for (const OdDbObject* member : owner.members()) {
      if (isShown(*member)) box.add(boxOf(*member));
    }
    return box;
  }

  /// A block that holds itself finds its own entry, still empty.
  Box boxOfBlock(const OdDbObject& block) {
    // The entry is made before the block is measured, which is what stops a block that holds
    // itself. Inner blocks add entries meanwhile, but std::map keeps this iterator valid.
    const auto [entry, isNew] = blocks_.try_emplace(&block);
    if (isNew && depth_ < kDeepestBlock) {
      ++depth_;
      entry->second = boxOfMembers(block);
      --depth_;
    }
    return entry->second;
  }

  // Valid only while the drawing stays as it is, so each query makes a Surveyor of its own.
  std::map<const OdDbObject*, Box> blocks_;
  std::size_t depth_ = 0;
};

/// Whether the segment from a to b has a point in the box, seen from above: the part of the
/// segment between the box's sides in X and in Y, clipped in turn, is left non-empty.
bool segmentMeets(const Point& a, const Point& b, const Box& box) {
  // The part still left, as fractions of the way from a to b. From (0, 0) to (4, 4), a box with X
  // from 1 to 2 and Y from 3 to 5 leaves 0.25 to 0.5 and then 0.75 to 0.5, which is empty: no
  // meeting.
  double enter = 0, leave = 1;
  for (int i = 0; i < 2; ++i) {
    const double low = box.low[i] - kTolerance, high = box.high[i] + kTolerance;
    const double step = b[i] - a[i];
    // A segment parallel to these sides is between them wholly or not at all, and must not reach
    // the division.
    if (std::abs(step) < kTolerance) {
      if (a[i] < low || a[i] > high) return false;
      continue;
    }
    double t0 = (low - a[i]) / step, t1 = (high - a[i]) / step;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave;
}

/// Whether a point lies inside a polygon seen from above, by the number of its sides that a ray
/// to the right of the point crosses.
bool polygonHolds(const std::vector<Point>& corners, const Point& point) {
  bool isInside = false;
  // j trails i by one and starts at the last corner, so the closing side is included. With no
  // corners the loop does not run.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point &a = corners[i], &b = corners[j];
    // Only sides with one end above the point and the other at or below it count. A corner level
    // with the point is thus not counted twice where the outline passes through it, and level
    // sides never reach the division.
    if ((a[1] > point[1]) == (b[1] > point[1])) continue;
    const double x = a[0] + (point[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
    if (point[0] < x) isInside = !isInside;
  }
  return isInside;
}

bool sidesMeet(const std::vector<Point>& points, bool isClosed, const Box& box) {
  // Written as i + 1 < size because size - 1 would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (segmentMeets(points[i], points[i + 1], box)) return true;
  }
  return isClosed && points.size() > 1 && segmentMeets(points.back(), points.front(), box);
}

/// The shown entities of model space whose box passes a test.
std::vector<OdDbObject*> entitiesWhere(ConsoleDocument& document, const auto& passes) {
  Surveyor surveyor;
  std::vector<OdDbObject*> found;
  for (OdDbObject* entity : document.database().modelSpace().members()) {
    if (!isShown(*entity)) continue;
    const Box box = surveyor.boxOf(*entity);
    if (!box.isEmpty() && passes(box)) found.push_back(entity);
  }
  return found;
}

std::vector<Point> inWorld(ConsoleDocument& document, const std::vector<Point>& points) {
  const Frame user = document.variables().userFrame();
  std::vector<Point> world;
  for (const Point& point : points) world.push_back(user.toWorld(point));
  return world;
}

}  // namespace

std::vector<OdDbObject*> entitiesInPolygon(ConsoleDocument& document,
                                           const std::vector<Point>& corners, Window kind) {
  const std::vector<Point> polygon = inWorld(document, corners);
  if (polygon.size() < 3) return {};
  return entitiesWhere(document, [&](const Box& box) {
    const bool isCrossed = sidesMeet(polygon, true, box);
    // With no side touching the box, it lies wholly inside or wholly outside, so one corner
    // decides. A polygon that lies inside the box counts as crossing, since its sides meet the
    // box.
    if (kind == Window::Crossing) return isCrossed || polygonHolds(polygon, box.low);
    // A side that passes through the box leaves a part of it outside, even where all four
    // corners are inside.
    const Point corners[] = {
        box.low, {box.high[0], box.low[1], 0}, box.high, {box.low[0], box.high[1], 0}};
    return !isCrossed && std::ranges::all_of(corners, [&](const Point& corner) {
      return polygonHolds(polygon, corner);
    });
  });
}

std::vector<OdDbObject*> entitiesOnFence(ConsoleDocument& document,
                                         const std::vector<Point>& points) {
  const std::vector<Point> fence = inWorld(document, points);
  return entitiesWhere(document, [&](const Box& box) { return sidesMeet(fence, false, box); });
}

std::vector<OdDbObject*> entitiesIn(ConsoleDocument& document, const Point& corner,
                                    const Point& opposite, Window kind) {
  const Frame user = document.variables().userFrame();
  // The corners may come in either order: (5, 1) and (2, 4) give a window from (2, 1) to (5, 4).
  const Box window = Box().add(user.toWorld(corner)).add(user.toWorld(opposite));
  return entitiesWhere(document, [&](const Box& box) {
    return kind == Window::Inside ? window.holds(box) : window.meets(box);
  });
}

OdDbObject* entityAt(ConsoleDocument& document, const Point& point) {
  return Surveyor().memberAt(document.database().modelSpace(),
                             document.variables().userFrame().toWorld(point), kIdentity);
}

std::optional<std::pair<Point, Point>> boxAround(const OdDbObject& entity) {
  const Box box = Surveyor().boxOf(entity);
  return box.isEmpty() ? std::nullopt : std::optional(std::pair(box.low, box.high));
}

NestedEntity nestedEntityAt(ConsoleDocument& document, const Point& userPoint) {
  const Point point = document.variables().userFrame().toWorld(userPoint);
  Surveyor surveyor;
  NestedEntity found{entityAt(document, userPoint), {}, kIdentity};
  // Each round goes one block deeper. It ends at an entity that is no block reference, or with
  // null when the point is in a reference's box but on none of its members; the containers passed
  // so far are kept.
  while (found.entity && blockOf(*found.entity)) {
    const OdDbObject &insert = *found.entity, &block = *blockOf(insert);
    // Attributes share the coordinates of the reference, so they are tried before its placing is
    // multiplied into toWorld. The reference is then not listed among the containers.
    if ((found.entity = surveyor.memberAt(insert, point, found.toWorld))) break;  // an attribute
    if (found.containers.size() == kDeepestBlock) break;
    found.containers.insert(found.containers.begin(), &insert);
    // The new placing goes on the right, as a point in the inner block passes through it first and
    // through the outer ones afterwards.
    found.toWorld = found.toWorld * placingOf(insert, block);
    found.entity = surveyor.memberAt(block, point, found.toWorld);
  }
  return found;
}
