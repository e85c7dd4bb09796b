/*
 * Treats a LINE, ARC, CIRCLE or LWPOLYLINE as a chain of pieces, each straight or a circular arc,
 * in world coordinates. Curve::of builds the pieces, and queries go through a Place: the index of
 * a piece and the fraction of the way along it. atParameter, atDistance and atPoint find a Place,
 * from which the other methods compute values. A piece is traversed at constant speed, so the
 * length of its ahead vector is also the length of the piece, and a turn of 0 marks a straight
 * one.
 */
#include "console/curve.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr int kClosedFlag = 1;

/// What rounding may have added to a number of that size.
double slack(double size) { return 1e-10 + 1e-13 * std::abs(size); }

/// Calls `found` at each minimum of a function of an angle, given its slope.
void findMinima(double from, double to, auto slope, auto found) {
  // Seen from any direction, a circle comes closest at two places at most.
  constexpr int kSteps = 32, kHalvings = 60;
  // The range is cut into steps narrow enough to part the minima; over a full turn each covers
  // 11.25 degrees.
  for (int step = 0; step < kSteps; ++step) {
    double low = std::lerp(from, to, double(step) / kSteps);
    double high = std::lerp(from, to, double(step + 1) / kSteps);
    // A minimum lies where the slope goes from negative to zero or above. A zero at a border
    // shared by two steps counts for the first alone. A minimum at the very start of the range is
    // not found, so callers test the ends themselves.
    if (slope(low) >= 0 || slope(high) < 0) continue;
    for (int i = 0; i < kHalvings; ++i) {
      const double middle = std::midpoint(low, high);
      (slope(middle) < 0 ? low : high) = middle;
    }
    found(high);
  }
}

}  // namespace

Point Curve::Piece::point(double fraction) const {
  // The stored end is given back exactly, so neighbouring pieces meet without a gap from rounding.
  if (fraction == 1) return end;
  if (turn == 0) return start + ahead * fraction;
  // This is the integral of velocity. The factor 1 - cos(angle) is written as twice the squared
  // sine of half the angle, which keeps its digits when the angle is small.
  const double angle = turn * fraction;
  return start + ahead * (std::sin(angle) / turn) +
         left * (2 * std::pow(std::sin(angle / 2), 2) / turn);
}

Point Curve::Piece::velocity(double fraction) const {
  return ahead * std::cos(turn * fraction) + left * std::sin(turn * fraction);
}

std::optional<Curve> Curve::of(const OdDbObject& entity) {
  Curve curve;
  const Frame plane = Frame::withNormal(entity[GroupCode::Normal].point()).value_or(Frame());
  curve.normal_ = plane.z;
  if (entity.type() == u"LINE") {
    curve.addLine(entity);
  } else if (entity.type() == u"ARC" || entity.type() == u"CIRCLE") {
    curve.addArc(entity, plane);
  } else if (entity.type() == u"LWPOLYLINE") {
    curve.addPolyline(entity, plane);
  }
  // Entities of other types and polylines without vertices have no pieces.
  if (curve.pieces_.empty()) return std::nullopt;
  return curve;
}

void Curve::addLine(const OdDbObject& line) {
  const Point start = line[GroupCode::Position].point(), end = line[GroupCode::EndPoint].point();
  pieces_.push_back({.start = start, .end = end, .ahead = end - start});
  // The parameter of a line is the distance from its start.
  parameterPerPiece_ = length(end - start);
}

void Curve::addArc(const OdDbObject& arc, const Frame& plane) {
  const auto normalised = [](double angle) {
    return angle - kFullTurn * std::floor(angle / kFullTurn);
  };
  closed_ = arc.type() == u"CIRCLE";
  const double from = closed_ ? 0 : normalised(arc[GroupCode::StartAngle].real());
  const double to = closed_ ? 0 : normalised(arc[GroupCode::EndAngle].real());
  // Arcs run counterclockwise, so the turn is positive: from 270 to 90 degrees it is 90 - 270 +
  // 360 = 180. Equal angles give a full turn, which is also how a circle gets its own.
  const double turn = to > from ? to - from : to - from + kFullTurn;

  const Point centre = plane.toWorld(arc[GroupCode::Position].point());
  const auto spoke = [&](double angle) {
    return (plane.x * std::cos(angle) + plane.y * std::sin(angle)) * arc[GroupCode::Radius].real();
  };
  pieces_.push_back({.start = centre + spoke(from),
                     .end = centre + spoke(to),
                     .ahead = cross(normal_, spoke(from)) * turn,
                     .left = spoke(from) * -turn,
                     .turn = turn});
  // The parameter of an arc is its angle, and it runs on past a full turn: the arc from 270 to 90
  // degrees goes from 1.5 pi to 2.5 pi.
  startParameter_ = from;
  parameterPerPiece_ = turn;
}

void Curve::addPolyline(const OdDbObject& polyline, const Frame& plane) {
  struct Vertex {
    Point point;
    double bulge = 0;  // the tangent of a quarter of the turn on the way to the next
  };
  std::vector<Vertex> vertices;
  const double elevation = polyline[GroupCode::Elevation].real();
  for (const Group& group : polyline.groups()) {
    if (group.code == GroupCode::Position) {
      vertices.push_back({plane.toWorld({group.point()[0], group.point()[1], elevation})});
    } else if (group.code == GroupCode::Bulge && !vertices.empty()) {
      // A bulge belongs to the vertex read last; one that comes before any vertex is ignored.
      vertices.back().bulge = group.real();
    }
  }
  if (vertices.empty()) return;
  closed_ = polyline[GroupCode::Flags].integer() & kClosedFlag;
  if (vertices.size() == 1) parameterPerPiece_ = 0;
  // Repeating the first vertex makes the closing piece. A lone vertex becomes one piece of no
  // length, so that the curve is not empty.
  if (closed_ || vertices.size() == 1) vertices.push_back(vertices.front());

  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const Point start = vertices[i].point, end = vertices[i + 1].point, chord = end - start;
    // Half of the piece's turn. A bulge of 1 gives pi / 2, a half circle: for a chord (2, 0) seen
    // along its normal, ahead is (0, -pi), whose length is that of a half circle of radius 1.
    const double half = 2 * std::atan(vertices[i].bulge);
    const Point ahead =
        half == 0 ? chord : chord * (half / std::tan(half)) - cross(normal_, chord) * half;
    pieces_.push_back({start, end, ahead, cross(normal_, ahead), 2 * half});
  }
}

std::optional<Curve::Place> Curve::atParameter(double parameter) const {
  const double first = startParameter(), last = endParameter();
  // Written as a negated condition so that NaN is refused as well.
  if (!(parameter >= first - slack(first) && parameter <= last + slack(last))) return std::nullopt;
  if (parameter >= last) return Place{pieces_.size() - 1, 1};
  const double pieces = parameter > first ? (parameter - first) / parameterPerPiece_ : 0;
  // With a parameterPerPiece_ of 1 and a start of 0, parameter 2.25 is piece 2 at 0.25. The limit
  // catches a quotient that rounding lifts to the number of pieces.
  const std::size_t piece = std::min(std::size_t(pieces), pieces_.size() - 1);
  return Place{piece, pieces - double(piece)};
}

std::optional<Curve::Place> Curve::atDistance(double distance) const {
  if (!(distance >= -slack(0))) return std::nullopt;
  double passed = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const double left = std::max(distance - passed, 0.0), size = length(pieces_[i].ahead);
    // For pieces of length 3 and 4, distance 5 is piece 1 at 0.5. A joint counts as the start of
    // the next piece, and pieces of no length are passed over, which avoids dividing by zero.
    if (left < size) return Place{i, left / size};
    passed += size;
  }
  if (!(distance <= passed + slack(passed))) return std::nullopt;
  return Place{pieces_.size() - 1, 1};
}

std::optional<Curve::Place> Curve::atPoint(const Point& target) const {
  constexpr double kNearEnough = 1e-6;  // a point that was printed and read back is still on it
  // The start of a closed curve is not its end, however the rounding falls.
  if (length(startPoint() - target) <= slack(length(target))) return Place{0, 0};
  // With a zero sight nothing is projected away, so true distances in space are compared.
  const Place place = closestPlace(target, false, {});
  if (!(length(point(place) - target) <= kNearEnough + slack(length(target)))) return std::nullopt;
  return place;
}

double Curve::parameter(Place place) const {
  return startParameter_ + (double(place.piece) + place.fraction) * parameterPerPiece_;
}

double Curve::distance(Place place) const {
  double passed = 0;
  for (std::size_t i = 0; i < place.piece; ++i) passed += length(pieces_[i].ahead);
  return passed + place.fraction * length(pieces_[place.piece].ahead);
}

Point Curve::firstDerivative(Place place) const {
  if (parameterPerPiece_ == 0) return {};
  // velocity is per fraction of the piece; this makes it per unit of parameter. A line gets a unit
  // vector, a circle one as long as its radius.
  return pieces_[place.piece].velocity(place.fraction) * (1 / parameterPerPiece_);
}

Point Curve::secondDerivative(Place place) const {
  const double turn = pieces_[place.piece].turn;
  if (turn == 0 || parameterPerPiece_ == 0) return {};
  // On an arc the direction turns at a constant rate, so the change is square to the first
  // derivative and points to the centre.
  return cross(normal_, firstDerivative(place)) * (turn / parameterPerPiece_);
}

double Curve::area() const {
  double twice = 0;
  for (const auto& [start, end, ahead, left, turn] : pieces_) {
    // Sums triangles that fan out from the start point, which closes an open curve with a straight
    // line.
    twice += dot(cross(start - startPoint(), end - startPoint()), normal_);
    // Adds twice the area between arc and chord, negative for a clockwise turn. For a circle of
    // radius 1 the triangle is empty and this gives 2 pi, so the area is pi.
    if (turn != 0) twice += dot(ahead, ahead) * ((turn - std::sin(turn)) / turn / turn);
  }
  return std::abs(twice) / 2;
}

Curve::Place Curve::closestPlace(const Point& target, bool extend, const Point& sight) const {
  // Drops the part along the line of sight, so that gaps are measured as seen from there. sight
  // must be a unit vector, or zero for no projection.
  const auto seen = [&](const Point& vector) { return vector - sight * dot(vector, sight); };
  Place best{0, 0};
  double shortest = INFINITY;

  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    const auto offset = [&](double fraction) { return seen(piece.point(fraction) - target); };
    const auto slope = [&](double fraction) {
      return dot(offset(fraction), piece.velocity(fraction));
    };
    const auto consider = [&](double fraction) {
      // Of equal gaps the first one wins, so a joint is reported as the end of the earlier piece.
      if (const double gap = length(offset(fraction)); gap < shortest) {
        shortest = gap;
        best = {i, fraction};
      }
    };
    const bool openBefore = extend && !closed_ && i == 0;
    const bool openAfter = extend && !closed_ && i + 1 == pieces_.size();

    consider(0);
    if (piece.turn != 0) {
      // An extended arc is its whole circle. Going forward also reaches the places before the
      // start, so for a quarter arc the fraction can go up to 4.
      const double reach = openBefore || openAfter ? kFullTurn / std::abs(piece.turn) : 1;
      findMinima(0, reach, slope, consider);
    } else if (const double speed = length(seen(piece.ahead)); speed > slack(0)) {
      // The slope of a straight piece is linear, so its zero is found directly. From (0, 0) to
      // (10, 0) with the target (3, 4), slope(0) is -30 and the foot 30 / 100 = 0.3. A piece seen
      // end on has no such foot, and its ends suffice.
      const double foot = -slope(0) / speed / speed;
      if ((foot > 0 || openBefore) && (foot < 1 || openAfter)) consider(foot);
    }
    consider(1);
  }
  return best;
}
