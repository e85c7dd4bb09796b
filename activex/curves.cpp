// The vlax-curve- queries. The geometry is the host's, and whatever it cannot answer is nil.

#include "activex/automation.h"
#include "builtins/builtin.h"

namespace {

// The second query calls readPlace on a local of the type that the host function wants, and
// overloading picks the reader. This one cannot fail; it returns a status so that both fit the
// same VY_TRY.
LispStatus readPlace(const tagnode* argument, double& value) {
  value = number(argument);
  return LispStatus::Ok;
}
LispStatus readPlace(const tagnode* argument, Point& point) {
  return CVyLISPImpl::LIAF_getPkt(argument, point);
}

/// A query about the curve as a whole.
template <class Answer>
LispStatus query(tagnode** result, const tagnode* args, CVyLISPImpl& engine,
                 HostCode (CVyCurveAPI::*operation)(const EntityName&, Answer&)) {
  EntityName curve;
  VY_TRY(GetENameFromNode(args, curve));
  Answer value{};
  // A first argument that names no entity has already ended the call as an error. From here on the
  // host's code chooses between value and nil.
  return answerOrNil(result, engine, (api(engine).*operation)(curve, value), value);
}

/// A query about one place on it, given as a number or as a point.
template <class Where, class Answer>
LispStatus query(tagnode** result, const tagnode* args, CVyLISPImpl& engine,
                 HostCode (CVyCurveAPI::*operation)(const EntityName&, Where, Answer&)) {
  EntityName curve;
  VY_TRY(GetENameFromNode(args, curve));
  // Where is deduced from the host's signature and may be a const reference, so it is stripped to
  // a plain local that readPlace can fill.
  std::remove_cvref_t<Where> where;
  VY_TRY(readPlace(args->cdr, where));
  Answer value{};
  return answerOrNil(result, engine, (api(engine).*operation)(curve, where, value), value);
}

}  // namespace

// The type of the member pointer picks the template. A host function that takes curve and answer
// goes to the first query; one with a place between them goes to the second, where that type,
// double or Point, picks readPlace. A further builtin of either shape needs only its own line
// below.
#define CURVE_QUERY(record, operation)                                         \
  LispStatus CLispImpl::f_vlax_curve_##record(tagnode** result, tagnode* args, \
                                              CVyLISPImpl* engine) {           \
    return query(result, args, *engine, &CVyCurveAPI::operation);              \
  }

CURVE_QUERY(getarea, CurveGetArea)
CURVE_QUERY(getstartparam, CurveGetStartParam)
CURVE_QUERY(getendparam, CurveGetEndParam)
CURVE_QUERY(getstartpoint, CurveGetStartPoint)
CURVE_QUERY(getendpoint, CurveGetEndPoint)
CURVE_QUERY(isclosed, CurveIsClosed)
CURVE_QUERY(isperiodic, CurveIsPeriodic)
CURVE_QUERY(isplanar, CurveIsPlanar)
CURVE_QUERY(getdistatparam, CurveGetDistAtParam)
CURVE_QUERY(getdistatpoint, CurveGetDistAtPoint)
CURVE_QUERY(getparamatdist, CurveGetParamAtDist)
CURVE_QUERY(getparamatpoint, CurveGetParamAtPoint)
CURVE_QUERY(getpointatdist, CurveGetPointAtDist)
CURVE_QUERY(getpointatparam, CurveGetPointAtParam)
CURVE_QUERY(getfirstderiv, CurveGetFirstDeriv)
CURVE_QUERY(getsecondderiv, CurveGetSecondDeriv)

#undef CURVE_QUERY

LispStatus CLispImpl::f_vlax_curve_getclosestpointto(tagnode** result, tagnode* args,
                                                     CVyLISPImpl* engine) {
  // A point and a flag beside the curve fit neither query template, so the steps are written out.
  const auto [entity, target, extend] = unpack<3>(args);
  EntityName curve;
  Point point, closest;
  VY_TRY(GetENameFromNode(entity, curve));
  VY_TRY(engine->LIAF_getPkt(target, point));
  const HostCode code = api(*engine).CurveGetClosestPointTo(curve, point, isTrue(extend), closest);
  return answerOrNil(result, *engine, code, closest);
}

LispStatus CLispImpl::f_vlax_curve_getclosestpointtoprojection(tagnode** result, tagnode* args,
                                                               CVyLISPImpl* engine) {
  const auto [entity, target, sight, extend] = unpack<4>(args);
  EntityName curve;
  Point point, direction, closest;
  VY_TRY(GetENameFromNode(entity, curve));
  VY_TRY(engine->LIAF_getPkt(target, point));
  // The direction is read as a point is, so a malformed one ends the call before the host is
  // asked.
  VY_TRY(engine->LIAF_getPkt(sight, direction));
  const HostCode code = api(*engine).CurveGetClosestPointToProjection(curve, point, direction,
                                                                      isTrue(extend), closest);
  return answerOrNil(result, *engine, code, closest);
}
