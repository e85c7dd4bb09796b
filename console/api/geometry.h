#pragma once

#include "console/vectors.h"
#include "host/api_geometry.h"

class ConsoleDocument;

class ConsoleGeometry : public virtual CVyGeometryAPI {
 public:
  explicit ConsoleGeometry(ConsoleDocument& document) : document_(document) {}

  double Angle(const Point& from, const Point& to) override;
  double Distance(const Point& from, const Point& to) override { return length(to - from); }
  Point Polar(const Point& from, double angle, double distance) override;
  HostCode Inters(const std::array<Point, 4>& ends, bool onSegments, Point& point) override;
  HostCode Trans(const Point& point, const gxa_resbufW& from, const gxa_resbufW& to,
                 bool isDisplacement, Point& transformed) override;

  /// Both are refused: a snap needs a screen for its aperture, and a text box needs fonts.
  HostCode OSnap(const Point& point, const CVyString& modes, Point& snapped) override;
  HostCode TextBox(const gxa_resbufW* text, Point& lowerLeft, Point& upperRight) override;

 private:
  std::optional<Frame> frameOf(const gxa_resbufW& system) const;

  ConsoleDocument& document_;
};
