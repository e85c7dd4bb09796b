#pragma once

#include "host/codes.h"

/// Measuring and constructing points. Angles are in radians.
class CVyGeometryAPI {
 public:
  virtual double Angle(const Point& from, const Point& to) = 0;
  virtual double Distance(const Point& from, const Point& to) = 0;
  virtual Point Polar(const Point& from, double angle, double distance) = 0;
  /// Where the line through the first two points meets the line through the last two.
  virtual HostCode Inters(const std::array<Point, 4>& ends, bool onSegments, Point& point) = 0;
  /// A coordinate system is a code, an extrusion direction or an entity.
  virtual HostCode Trans(const Point& point, const gxa_resbufW& from, const gxa_resbufW& to,
                         bool isDisplacement, Point& transformed) = 0;
  virtual HostCode OSnap(const Point& point, const CVyString& modes, Point& snapped) = 0;
  virtual HostCode TextBox(const gxa_resbufW* text, Point& lowerLeft, Point& upperRight) = 0;

 protected:
  ~CVyGeometryAPI() = default;
};
