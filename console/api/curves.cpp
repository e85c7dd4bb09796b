#include "console/api/curves.h"

#include "console/curve.h"
#include "host/api.h"

namespace {

/// Puts a question to an entity's curve. The question may find that it has no answer.
template <class Answer, class... Arguments>
HostCode ask(const EntityName& name, Answer& answer, auto question, const Arguments&... arguments) {
  const OdDbObject* entity = CVyAPI::GetObjectId(name).openObject();
  const std::optional<Curve> curve = entity ? Curve::of(*entity) : std::nullopt;
  if (!curve) return HostCode::Error;
  const std::optional<Answer> found = std::invoke(question, *curve, arguments...);
  if (found) answer = *found;
  return found ? HostCode::Ok : HostCode::Error;
}

/// The same, for a question about a place on the curve, which `find` must find first.
template <class Answer>
HostCode askAt(const EntityName& name, Answer& answer, auto question, auto find,
               const auto& where) {
  return ask(name, answer, [&](const Curve& curve) -> std::optional<Answer> {
    const std::optional<Curve::Place> place = (curve.*find)(where);
    if (!place) return std::nullopt;
    return (curve.*question)(*place);
  });
}

}  // namespace

HostCode ConsoleCurves::CurveGetArea(Entity curve, double& area) {
  return ask(curve, area, &Curve::area);
}

HostCode ConsoleCurves::CurveGetStartParam(Entity curve, double& parameter) {
  return ask(curve, parameter, &Curve::startParameter);
}

HostCode ConsoleCurves::CurveGetEndParam(Entity curve, double& parameter) {
  return ask(curve, parameter, &Curve::endParameter);
}

HostCode ConsoleCurves::CurveGetStartPoint(Entity curve, Point& point) {
  return ask(curve, point, &Curve::startPoint);
}

HostCode ConsoleCurves::CurveGetEndPoint(Entity curve, Point& point) {
  return ask(curve, point, &Curve::endPoint);
}

HostCode ConsoleCurves::CurveIsClosed(Entity curve, bool& closed) {
  return ask(curve, closed, &Curve::isClosed);
}

// Of the kinds of curve that the console knows, the closed ones are periodic and all are planar.
HostCode ConsoleCurves::CurveIsPeriodic(Entity curve, bool& periodic) {
  return CurveIsClosed(curve, periodic);
}

HostCode ConsoleCurves::CurveIsPlanar(Entity curve, bool& planar) {
  return ask(curve, planar, [](const Curve&) { return true; });
}

HostCode ConsoleCurves::CurveGetDistAtParam(Entity curve, double parameter, double& distance) {
  return askAt(curve, distance, &Curve::distance, &Curve::atParameter, parameter);
}

HostCode ConsoleCurves::CurveGetDistAtPoint(Entity curve, const Point& point, double& distance) {
  return askAt(curve, distance, &Curve::distance, &Curve::atPoint, point);
}

HostCode ConsoleCurves::CurveGetParamAtDist(Entity curve, double distance, double& parameter) {
  return askAt(curve, parameter, &Curve::parameter, &Curve::atDistance, distance);
}

HostCode ConsoleCurves::CurveGetParamAtPoint(Entity curve, const Point& point, double& parameter) {
  return askAt(curve, parameter, &Curve::parameter, &Curve::atPoint, point);
}

HostCode ConsoleCurves::CurveGetPointAtDist(Entity curve, double distance, Point& point) {
  return askAt(curve, point, &Curve::point, &Curve::atDistance, distance);
}

HostCode ConsoleCurves::CurveGetPointAtParam(Entity curve, double parameter, Point& point) {
  return askAt(curve, point, &Curve::point, &Curve::atParameter, parameter);
}

HostCode ConsoleCurves::CurveGetFirstDeriv(Entity curve, double parameter, Point& vector) {
  return askAt(curve, vector, &Curve::firstDerivative, &Curve::atParameter, parameter);
}

HostCode ConsoleCurves::CurveGetSecondDeriv(Entity curve, double parameter, Point& vector) {
  return askAt(curve, vector, &Curve::secondDerivative, &Curve::atParameter, parameter);
}

HostCode ConsoleCurves::CurveGetClosestPointTo(Entity curve, const Point& point, bool extend,
                                               Point& closest) {
  return ask(curve, closest, &Curve::closestPoint, point, extend, Point{});
}

HostCode ConsoleCurves::CurveGetClosestPointToProjection(Entity curve, const Point& point,
                                                         const Point& direction, bool extend,
                                                         Point& closest) {
  if (!std::isnormal(length(direction))) return HostCode::Error;
  return ask(curve, closest, &Curve::closestPoint, point, extend,
             direction * (1 / length(direction)));
}
