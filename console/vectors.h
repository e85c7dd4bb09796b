// Points as vectors, and coordinate systems.
#pragma once

#include <cmath>
#include <optional>

#include "platform/sdk/resbuf.h"

inline Point operator+(const Point& a, const Point& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Point operator-(const Point& a, const Point& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Point operator*(const Point& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }

inline double dot(const Point& a, const Point& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double length(const Point& a) { return std::hypot(std::hypot(a[0], a[1]), a[2]); }

/// A right-handed coordinate system with unit axes; by default the world's.
struct Frame {
  Point origin{}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

  /// From the direction of its X axis and another in its XY plane. Empty when they span no plane.
  static std::optional<Frame> spannedBy(const Point& origin, const Point& x, const Point& y) {
    const auto unit = [](const Point& a) { return a * (1 / length(a)); };
    const Point z = cross(x, y);
    if (!std::isnormal(length(z))) return std::nullopt;
    return Frame{origin, unit(x), cross(unit(z), unit(x)), unit(z)};
  }

  /// The system of a flat entity, whose axes follow from its normal by the rule of drawing files.
  static std::optional<Frame> withNormal(const Point& normal) {
    const double limit = length(normal) / 64;
    const bool nearZ = std::abs(normal[0]) < limit && std::abs(normal[1]) < limit;
    const Point x = cross(nearZ ? Point{0, 1, 0} : Point{0, 0, 1}, normal);
    return spannedBy({}, x, cross(normal, x));
  }

  Point toWorld(const Point& p) const { return origin + x * p[0] + y * p[1] + z * p[2]; }
  Point fromWorld(const Point& p) const {
    return {dot(p - origin, x), dot(p - origin, y), dot(p - origin, z)};
  }
};
