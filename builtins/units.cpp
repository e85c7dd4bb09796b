// Converting between units, and between numbers and their notations.

#include "builtins/builtin.h"

namespace {

constexpr int kLastAngleMode = 4;

/// A mode or a precision.
int setting(const tagnode* cell, int otherwise = CVyUnitsAPI::kCurrentSetting) {
  return std::int16_t(integerOr(cell, otherwise));
}

/// For `rtos` and `angtos`, which fail rather than give nil.
LispStatus format(tagnode** result, tagnode* args, CVyLISPImpl& engine,
                  HostCode (CVyUnitsAPI::*operation)(double, int, int, CVyString&)) {
  const auto [value, mode, precision] = unpack<3>(args);
  CVyString notation;
  const HostCode code =
      (api(engine).*operation)(number(value), setting(mode), setting(precision), notation);
  if (code == HostCode::Ok) return answer(result, engine, notation);
  return firstFailure(engine.LIAF_transGXAStatus(Chain(engine).out(), code),
                      LispStatus::InvalidParameter);
}

}  // namespace

LispStatus CLispImpl::f_cvunit(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [values, from, to] = unpack<3>(args);
  const auto convert = [&](tagnode** out, const tagnode* value) {
    double converted;
    return answerOrNil(out, *engine,
                       api(*engine).CvUnit(number(value), text(from), text(to), converted),
                       converted);
  };
  if (isNumber(values)) return convert(result, values);
  if (!engine->LIIS_isListe(values)) return LispStatus::InvalidParameter;
  ListBuilder list(*engine);
  for (const tagnode* value = firstElement(values); isNumber(value); value = value->cdr) {
    VY_TRY(convert(list.next(), value));
  }
  return list.finish(result);
}

LispStatus CLispImpl::f_rtos(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return format(result, args, *engine, &CVyUnitsAPI::RToS);
}

LispStatus CLispImpl::f_angtos(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!args) return LispStatus::InvalidOperand;
  if (setting(args->cdr) > kLastAngleMode) return LispStatus::InvalidParameter;
  return format(result, args, *engine, &CVyUnitsAPI::AngToS);
}

LispStatus CLispImpl::f_distof(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  double length;
  return answerOrTranslate(result, *engine,
                           api(*engine).DistOf(text(args), setting(args->cdr), length), length);
}

LispStatus CLispImpl::f_angtof(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  double angle;
  return answerOrTranslate(result, *engine,
                           api(*engine).AngToF(text(args), setting(args->cdr, 0), angle), angle);
}
