#pragma once

#include <vector>

#include "console/vectors.h"
#include "platform/sdk/object.h"

/// The geometry of a line, an arc, a circle or a light polyline, in world coordinates.
///
/// The parameter of a line is the distance from its start, that of an arc or a circle the angle,
/// and that of a polyline counts its vertices.
class Curve {
 public:
  /// Empty for any other object.
  static std::optional<Curve> of(const OdDbObject& entity);

  /// So far along one of the pieces. A vertex belongs to the piece that starts there.
  struct Place {
    std::size_t piece;
    double fraction;
  };

  // Each is empty for what lies off the curve.
  std::optional<Place> atParameter(double parameter) const;
  std::optional<Place> atDistance(double distance) const;
  std::optional<Place> atPoint(const Point& point) const;

  double parameter(Place place) const;
  double distance(Place place) const;
  Point point(Place place) const { return pieces_[place.piece].point(place.fraction); }
  Point firstDerivative(Place place) const;
  Point secondDerivative(Place place) const;

  double startParameter() const { return startParameter_; }
  double endParameter() const { return parameter({pieces_.size() - 1, 1}); }
  Point startPoint() const { return pieces_.front().start; }
  Point endPoint() const { return pieces_.back().end; }
  bool isClosed() const { return closed_; }
  /// An open curve counts as closed by a straight line.
  double area() const;

  /// Distances along `sight`, a unit vector or zero, do not count.
  Point closestPoint(const Point& target, bool extend, const Point& sight) const {
    return point(closestPlace(target, extend, sight));
  }

 private:
  /// A straight or circular stretch, passed at constant speed as a fraction goes from 0 to 1.
  /// It is described from its start, so that a very flat arc loses no precision to a far centre.
  struct Piece {
    Point start, end;
    Point ahead;      // the velocity at the start, as long as the piece
    Point left{};     // the same, turned a quarter about the curve's normal
    double turn = 0;  // counter-clockwise; 0 when straight

    Point point(double fraction) const;
    Point velocity(double fraction) const;
  };

  Curve() = default;
  void addLine(const OdDbObject& line);
  void addArc(const OdDbObject& arc, const Frame& plane);
  void addPolyline(const OdDbObject& polyline, const Frame& plane);
  Place closestPlace(const Point& target, bool extend, const Point& sight) const;

  std::vector<Piece> pieces_;  // never empty
  Point normal_{};
  double startParameter_ = 0;
  double parameterPerPiece_ = 1;
  bool closed_ = false;
};
