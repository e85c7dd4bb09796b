#pragma once

#include "host/api_curves.h"

class ConsoleCurves : public virtual CVyCurveAPI {
 public:
  HostCode CurveGetArea(Entity curve, double& area) override;
  HostCode CurveGetStartParam(Entity curve, double& parameter) override;
  HostCode CurveGetEndParam(Entity curve, double& parameter) override;
  HostCode CurveGetStartPoint(Entity curve, Point& point) override;
  HostCode CurveGetEndPoint(Entity curve, Point& point) override;
  HostCode CurveIsClosed(Entity curve, bool& closed) override;
  HostCode CurveIsPeriodic(Entity curve, bool& periodic) override;
  HostCode CurveIsPlanar(Entity curve, bool& planar) override;
  HostCode CurveGetDistAtParam(Entity curve, double parameter, double& distance) override;
  HostCode CurveGetDistAtPoint(Entity curve, const Point& point, double& distance) override;
  HostCode CurveGetParamAtDist(Entity curve, double distance, double& parameter) override;
  HostCode CurveGetParamAtPoint(Entity curve, const Point& point, double& parameter) override;
  HostCode CurveGetPointAtDist(Entity curve, double distance, Point& point) override;
  HostCode CurveGetPointAtParam(Entity curve, double parameter, Point& point) override;
  HostCode CurveGetFirstDeriv(Entity curve, double parameter, Point& vector) override;
  HostCode CurveGetSecondDeriv(Entity curve, double parameter, Point& vector) override;
  HostCode CurveGetClosestPointTo(Entity curve, const Point& point, bool extend,
                                  Point& closest) override;
  HostCode CurveGetClosestPointToProjection(Entity curve, const Point& point,
                                            const Point& direction, bool extend,
                                            Point& closest) override;
};
