#pragma once

#include "host/codes.h"

/// The geometry of curve entities, in world coordinates. Distances run along the curve from its
/// start. An entity that is no curve, and a parameter, distance or point off the curve, are errors.
class CVyCurveAPI {
 public:
  using Entity = const EntityName&;

  virtual HostCode CurveGetArea(Entity curve, double& area) = 0;
  virtual HostCode CurveGetStartParam(Entity curve, double& parameter) = 0;
  virtual HostCode CurveGetEndParam(Entity curve, double& parameter) = 0;
  virtual HostCode CurveGetStartPoint(Entity curve, Point& point) = 0;
  virtual HostCode CurveGetEndPoint(Entity curve, Point& point) = 0;

  virtual HostCode CurveIsClosed(Entity curve, bool& closed) = 0;
  virtual HostCode CurveIsPeriodic(Entity curve, bool& periodic) = 0;
  virtual HostCode CurveIsPlanar(Entity curve, bool& planar) = 0;

  virtual HostCode CurveGetDistAtParam(Entity curve, double parameter, double& distance) = 0;
  virtual HostCode CurveGetDistAtPoint(Entity curve, const Point& point, double& distance) = 0;
  virtual HostCode CurveGetParamAtDist(Entity curve, double distance, double& parameter) = 0;
  virtual HostCode CurveGetParamAtPoint(Entity curve, const Point& point, double& parameter) = 0;
  virtual HostCode CurveGetPointAtDist(Entity curve, double distance, Point& point) = 0;
  virtual HostCode CurveGetPointAtParam(Entity curve, double parameter, Point& point) = 0;
  virtual HostCode CurveGetFirstDeriv(Entity curve, double parameter, Point& vector) = 0;
  virtual HostCode CurveGetSecondDeriv(Entity curve, double parameter, Point& vector) = 0;

  /// With `extend`, the curve goes on beyond its ends.
  virtual HostCode CurveGetClosestPointTo(Entity curve, const Point& point, bool extend,
                                          Point& closest) = 0;
  /// The point of the curve that seems closest when both are seen along a direction.
  virtual HostCode CurveGetClosestPointToProjection(Entity curve, const Point& point,
                                                    const Point& direction, bool extend,
                                                    Point& closest) = 0;

 protected:
  ~CVyCurveAPI() = default;
};
