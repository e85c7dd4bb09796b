// The builtins that make variants, points and matrices, and that read variants.

#include "activex/bridge.h"

namespace {

/// A type that no value can be converted to is ignored: the value keeps its own.
LispStatus toVariant(const tagnode* value, int type, VARIANT& out, CVyLISPImpl& engine) {
  if (type == VT_EMPTY || type == VT_NULL) {
    out = VARIANT::zero(VARTYPE(type));
    return LispStatus::Ok;
  }
  if ((type == VT_ARRAY && !isType(value, Node_Type::SAFEARRAY)) ||
      (type == VT_DISPATCH && !isType(value, Node_Type::VLA_OBJECT))) {
    return LispStatus::InvalidParameter;
  }
  if (std::in_range<VARTYPE>(type) && isPlainType(VARTYPE(type))) {
    return NodeToTypedVariant(value, VARTYPE(type), out, engine);
  }
  return engine.LISV_NodeToVARIANT(value, out, false, false);
}

LispStatus answerVariant(tagnode** result, CVyLISPImpl& engine, const tagnode* value, int type) {
  VARIANT made;
  if (toVariant(value, type, made, engine) != LispStatus::Ok) {
    return LispStatus::NoVariantConversion;
  }
  return engine.LISV_newNodeVARIANT(result, made);
}

/// A variant that holds a new array of reals.
LispStatus answerReals(tagnode** result, CVyLISPImpl& engine, const tagnode* list,
                       std::span<const SAFEARRAYBOUND> bounds, Fit fit) {
  const ComPtr<SAFEARRAY> array = newSafeArray(engine, VT_R8, bounds);
  if (!array) return LispStatus::NoMemory;
  VY_TRY(fillSafeArray(*array, list, fit, engine));
  return engine.LISV_newNodeVARIANT(result, VARIANT::ofArray(array));
}

}  // namespace

LispStatus CLispImpl::f_vlax_make_variant(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [value, type] = unpack<2>(args);
  if (type && !isInt(type)) return LispStatus::InvalidParameter;
  return answerVariant(result, *engine, value, integerOr(type, VT_VARIANT));
}

LispStatus CLispImpl::f_vlax_variant_type(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* cell = throughSymbol(args);
  if (!isType(cell, Node_Type::VARIANT)) return LispStatus::InvalidParameter;
  const VARTYPE type = variant(cell).vt();
  const bool isKnown = type == VT_NULL || isPlainType(type) || variant(cell).isArray();
  return answer(result, *engine, isKnown ? type : int(VT_EMPTY));
}

LispStatus CLispImpl::f_vlax_variant_value(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* cell = throughSymbol(args);
  if (!isType(cell, Node_Type::VARIANT)) return LispStatus::InvalidParameter;
  const VARIANT& value = variant(cell);
  if (value.vt() == VT_DISPATCH) return engine->LISV_newNodeDispatch(result, value.object());
  if (!isPlainType(value.vt()) && !value.isArray()) return answerNil(result, *engine);
  return engine->LISV_newNodeFromVARIANT(result, value, false);
}

LispStatus CLispImpl::f_vlax_variant_change_type(tagnode** result, tagnode* args,
                                                 CVyLISPImpl* engine) {
  Chain value(*engine);
  VY_TRY(f_vlax_variant_value(value.out(), args, engine));
  return answerVariant(result, *engine, value, integer(args->cdr));
}

LispStatus CLispImpl::f_vlax_3D_point(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!args) return LispStatus::MissingParameter;
  const bool isList = args->type == Node_Type::LIST;
  ListBuilder coordinates(*engine);
  int count = 0;
  for (const tagnode* coordinate : isList ? elements(args) : chain(args)) {
    if (count == 3 && !isList) return LispStatus::TooManyParameters;
    if (!isNumber(coordinate)) return LispStatus::InvalidParameter;
    if (++count > 3) return LispStatus::TooDeep;
    VY_TRY(coordinates.appendCopy(coordinate));
  }
  if (count < 2) return isList ? LispStatus::InvalidParameter : LispStatus::MissingParameter;
  Chain point(*engine);
  VY_TRY(coordinates.finish(point.out()));
  return answerReals(result, *engine, point, {{{3, 0}}}, Fit::Loose);
}

LispStatus CLispImpl::f_vlax_tmatrix(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  constexpr SAFEARRAYBOUND kBounds[] = {{4, 0}, {4, 0}};
  const LispStatus status = answerReals(result, *engine, args, kBounds, Fit::Exact);
  return status == LispStatus::Ok ? status : LispStatus::InvalidMatrix;
}
