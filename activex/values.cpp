// Automation values in cells, and the conversions between cells and VARIANTs.

#include <cmath>

#include "activex/bridge.h"
#include "engine/number_syntax.h"

namespace {

/// Completes a new cell whose value area has been set.
LispStatus holdPayload(tagnode* cell) {
  if (Counted* payload = automationPayload(cell)) {
    payload->AddRef();
    cell->flags = CellFlag::Payload;
  }
  return LispStatus::Ok;
}

VARIANT truthValue(bool truth) { return VARIANT::ofBool(truth ? VARIANT_TRUE : VARIANT_FALSE); }

/// The atoms that may also be the elements of a list; empty for every other cell.
std::optional<VARIANT> simpleValue(const tagnode* cell, bool nilAsFalse) {
  switch (cell->type) {
    case Node_Type::NIL: return nilAsFalse ? truthValue(false) : VARIANT();
    case Node_Type::INT: return VARIANT::ofInteger(integer(cell));
    case Node_Type::REAL: return VARIANT::ofReal(number(cell));
    case Node_Type::STR_SHORT:
    case Node_Type::STR: return VARIANT::ofText(text(cell));
    case Node_Type::BOOL: return truthValue(cell->as.truth);
    case Node_Type::VLA_OBJECT: return VARIANT::ofObject(cell->as.object);
    case Node_Type::VARIANTBOOL: return VARIANT::ofBool(cell->as.variantBool);
    case Node_Type::VARIANTNULL: return VARIANT::zero(VT_NULL);
    default: return std::nullopt;
  }
}

LispStatus listToVector(CVyLISPImpl& engine, const tagnode* list, bool nilAsFalse, VARIANT& out) {
  std::vector<VARIANT> values;
  for (const tagnode* element : elements(list)) {
    std::optional<VARIANT> value = simpleValue(element, nilAsFalse);
    if (!value || (!values.empty() && value->vt() != values.front().vt())) {
      return LispStatus::NoVariantConversion;
    }
    values.push_back(std::move(*value));
  }
  if (values.empty()) return LispStatus::NoVariantConversion;

  const VARTYPE type = values.front().vt();
  const ComPtr<SAFEARRAY> array = newSafeArray(engine, type, {{{std::uint32_t(values.size()), 0}}});
  if (!array && isPlainType(type)) return LispStatus::NoMemory;
  for (int i = 0; array && i < std::ssize(values); ++i) array->PutElement({{i}}, values[i]);
  out = VARIANT::ofArray(array);
  return LispStatus::Ok;
}

/// What a cell counts as where a number is wanted.
std::optional<double> numericValue(const tagnode* cell) {
  if (isNumber(cell)) return number(cell);
  // The reader's numbers include "nan" and hexadecimal ones, which are not wanted here.
  if (isString(cell) && text(cell).find_first_of(u"nNxX") == WideView::npos) {
    return LIIS_isVorzZahl(text(cell));
  }
  if (isType(cell, Node_Type::BOOL)) return cell->as.truth;
  if (isType(cell, Node_Type::VARIANTBOOL)) return cell->as.variantBool;
  return std::nullopt;
}

/// Reals are rounded up. A number is cut to the width of the type, but a text must fit it.
template <class Integer>
std::optional<VARIANT> toInteger(const tagnode* cell, VARTYPE type) {
  const std::optional<double> value = numericValue(cell);
  const auto whole = value ? CVyLISPImpl::LIAF_FloattoLong(std::ceil(*value)) : std::nullopt;
  if (!whole) return std::nullopt;
  if (isString(cell) && LIIS_isVorzGZahl(text(cell)) != Integer(*whole)) return std::nullopt;
  return VARIANT::ofInteger(Integer(*whole), type);
}

template <class Real>
std::optional<VARIANT> toReal(const tagnode* cell, VARTYPE type) {
  const std::optional<double> value = numericValue(cell);
  return value ? std::optional(VARIANT::ofReal(Real(*value), type)) : std::nullopt;
}

std::optional<VARIANT> toText(const tagnode* cell) {
  switch (cell->type) {
    case Node_Type::NIL: return VARIANT::ofText(u"");
    case Node_Type::INT: return VARIANT::ofText(CVyString(QString::number(integer(cell))));
    case Node_Type::REAL: return VARIANT::ofText(CVyString(QString::number(number(cell))));
    case Node_Type::BOOL:
    case Node_Type::VARIANTBOOL: return VARIANT::ofText(numericValue(cell) != 0 ? u"-1" : u"0");
    default: return isString(cell) ? simpleValue(cell, false) : std::nullopt;
  }
}

std::optional<VARIANT> toTruth(const tagnode* cell) {
  if (isType(cell, Node_Type::NIL, Node_Type::VARIANTBOOL)) return simpleValue(cell, true);
  const std::optional<double> value = numericValue(cell);
  return value ? std::optional(truthValue(*value != 0)) : std::nullopt;
}

}  // namespace

LispStatus CVyLISPImpl::LISV_newNodeDispatch(tagnode** out, IDispatch* object) {
  VY_TRY(LISV_getNode(out, Node_Type::VLA_OBJECT));
  (*out)->as.object = object;
  return holdPayload(*out);
}

LispStatus CVyLISPImpl::LISV_newNodeVARIANT(tagnode** out, const VARIANT& value) {
  const auto shared = makeCounted<SharedVariant>(value);
  VY_TRY(LISV_getNode(out, Node_Type::VARIANT));
  (*out)->as.variant = shared;
  return holdPayload(*out);
}

LispStatus CVyLISPImpl::LISV_newNodeSAFEARRAY(tagnode** out, SAFEARRAY* array) {
  VY_TRY(LISV_getNode(out, Node_Type::SAFEARRAY));
  (*out)->as.array = array;
  return holdPayload(*out);
}

bool CVyLISPImpl::LISV_IsValidDispatchPtr(IDispatch* object) {
  try {
    return object && object->QueryInterface<IUnknown>();
  } catch (...) {
    return false;
  }
}

std::optional<IDispatch*> dispatchOf(const tagnode* cell) {
  cell = throughSymbol(cell);
  if (isType(cell, Node_Type::VLA_OBJECT)) return cell->as.object;
  if (isType(cell, Node_Type::VARIANT) && variant(cell).vt() == VT_DISPATCH) {
    return variant(cell).object();
  }
  return std::nullopt;
}

LispStatus objectArgument(const tagnode* cell, ComPtr<IDispatch>& object) {
  const std::optional<IDispatch*> given = dispatchOf(cell);
  if (!given) return LispStatus::InvalidParameter;
  if (!CVyLISPImpl::LISV_IsValidDispatchPtr(*given)) return LispStatus::NullInterface;
  object = *given;
  return LispStatus::Ok;
}

bool isPlainType(VARTYPE type) {
  return (type >= VT_I2 && type <= VT_R8) || type == VT_BSTR || type == VT_DISPATCH ||
         type == VT_BOOL;
}

LispStatus CVyLISPImpl::LISV_NodeToVARIANT(const tagnode* cell, VARIANT& out, bool nilAsFalse,
                                           bool allowList) {
  out = {};
  cell = throughSymbol(cell);
  if (!cell) return LispStatus::Ok;
  if (std::optional<VARIANT> value = simpleValue(cell, nilAsFalse)) {
    out = std::move(*value);
  } else if (cell->type == Node_Type::VARIANT) {
    out = variant(cell);
  } else if (cell->type == Node_Type::SAFEARRAY) {
    if (cell->as.array) out = VARIANT::ofArray(cell->as.array);
  } else if (cell->type == Node_Type::PICKSET) {
    if (const auto set = GetSSCOMWrapper(*this, selectionName(cell))) out = VARIANT::ofObject(set);
  } else if (cell->type == Node_Type::LIST && allowList) {
    return listToVector(*this, cell, nilAsFalse, out);
  } else {
    return LispStatus::NoVariantConversion;
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeFromVARIANT(tagnode** out, const VARIANT& value,
                                                bool expandArrays) {
  if (const VARIANT* held = value.holder()) {
    if (value.vt() != (VT_BYREF | VT_VARIANT)) {
      return LISV_newNodeFromVARIANT(out, *held, expandArrays);
    }
    const bool staysWhole = !held->isArray() && held->vt() != VT_EMPTY;
    return staysWhole ? LISV_newNodeVARIANT(out, *held)
                      : LISV_newNodeFromVARIANT(out, *held, false);
  }
  if (value.isArray()) {
    if (!expandArrays) return LISV_newNodeSAFEARRAY(out, value.array());
    return value.array() ? SafeArrayToList(*value.array(), out, *this, true) : LISV_newNodeNIL(out);
  }
  switch (value.vt()) {
    case VT_NULL: return LISV_newNodeVariantNull(out);
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_I8:
      return std::in_range<std::int32_t>(value.integer())
                 ? LISV_newNodeIntF(out, std::int32_t(value.integer()))
                 : LISV_newNodeDoublF(out, double(value.integer()));
    case VT_R4:
    case VT_R8:
    case VT_DATE: return LISV_newNodeDoublF(out, value.real());
    case VT_BSTR: return LISV_newNodeWString(out, value.text());
    case VT_DISPATCH: return answerObject(out, *this, value.object());
    case VT_BOOL: return LISV_newNodeVariantBool(out, VARIANT_BOOL(value.integer()));
    default: return LISV_newNodeNIL(out);
  }
}

LispStatus NodeToTypedVariant(const tagnode* cell, VARTYPE type, VARIANT& out,
                              CVyLISPImpl& engine) {
  cell = throughSymbol(cell);
  if (!cell) return LispStatus::InvalidParameter;
  std::optional<VARIANT> value;
  switch (type) {
    case VT_I2: value = toInteger<std::int16_t>(cell, type); break;
    case VT_I4: value = toInteger<std::int32_t>(cell, type); break;
    case VT_R4: value = toReal<float>(cell, type); break;
    case VT_R8: value = toReal<double>(cell, type); break;
    case VT_BSTR: value = toText(cell); break;
    case VT_BOOL: value = toTruth(cell); break;
    case VT_DISPATCH:
      if (cell->type == Node_Type::VLA_OBJECT) value = VARIANT::ofObject(cell->as.object);
      break;
    case VT_VARIANT: return engine.LISV_NodeToVARIANT(cell, out, false, false);
    default: break;
  }
  if (!value) return LispStatus::InvalidParameter;
  out = std::move(*value);
  return LispStatus::Ok;
}
