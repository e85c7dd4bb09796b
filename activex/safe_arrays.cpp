// Safe arrays: to and from nested lists, and the builtins that make, fill and read them.

#include "activex/bridge.h"
#include "platform/os/stack.h"

namespace {

using Indices = std::vector<std::int32_t>;

LispStatus statusOf(HRESULT result) {
  if (result == DISP_E_BADINDEX) return LispStatus::InvalidArrayIndex;
  return FAILED(result) ? LispStatus::NoMemory : LispStatus::Ok;
}

/// Leaves `out` empty for an element of a type that LISP cannot read.
LispStatus readElement(const SAFEARRAY& array, const Indices& indices, tagnode** out,
                       CVyLISPImpl& engine, bool expand) {
  VARIANT element;
  VY_TRY(statusOf(array.GetElement(indices, element)));
  const VARTYPE type = array.GetVartype();
  if (type == VT_VARIANT && !expand) return engine.LISV_newNodeVARIANT(out, element);
  if (type != VT_VARIANT && !isPlainType(type)) return LispStatus::Ok;
  return engine.LISV_newNodeFromVARIANT(out, element, true);
}

/// The part of an array that lies at the indices so far.
LispStatus readPart(const SAFEARRAY& array, Indices& indices, tagnode** out, CVyLISPImpl& engine,
                    bool expand) {
  if (indices.size() == array.bounds().size()) {
    return readElement(array, indices, out, engine, expand);
  }
  if (stackIsLow()) return LispStatus::TooDeep;
  const SAFEARRAYBOUND bound = array.bounds()[indices.size()];
  ListBuilder list(engine);
  for (std::uint32_t i = 0; i < bound.cElements; ++i) {
    indices.push_back(std::int32_t(bound.lLbound + i));
    VY_TRY(readPart(array, indices, list.next(), engine, expand));
    indices.pop_back();
  }
  return list.finish(out);
}

LispStatus PutSafeArrayElement(SAFEARRAY& array, const Indices& indices, const tagnode* cell,
                               CVyLISPImpl& engine) {
  const VARTYPE type = array.GetVartype();
  if (type == VT_DISPATCH && isSymbol(cell)) return LispStatus::InvalidParameter;
  VARIANT value;
  VY_TRY(NodeToTypedVariant(cell, type, value, engine));
  return statusOf(array.PutElement(indices, value));
}

/// Takes a list that has passed the check.
LispStatus ListToSafeArray(const tagnode* cell, SAFEARRAY& array, Indices& indices,
                           CVyLISPImpl& engine) {
  if (cell->type != Node_Type::LIST) return PutSafeArrayElement(array, indices, cell, engine);
  if (stackIsLow()) return LispStatus::TooDeep;
  std::int64_t index = array.bounds()[indices.size()].lLbound;
  for (const tagnode* element : elements(cell)) {
    indices.push_back(std::int32_t(index++));
    VY_TRY(ListToSafeArray(element, array, indices, engine));
    indices.pop_back();
  }
  return LispStatus::Ok;
}

bool suits(const tagnode* atom, VARTYPE type, Fit fit) {
  const bool isBoolean = isType(atom, Node_Type::VARIANTBOOL);
  const bool isScalar = isNumber(atom) || isString(atom) || isType(atom, Node_Type::BOOL);
  const bool convertible = isScalar || isType(throughSymbol(atom), Node_Type::VARIANTBOOL);
  switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8: return fit == Fit::Exact ? isNumber(atom) : convertible;
    case VT_BOOL: return fit == Fit::Exact ? isBoolean : convertible || isNil(atom);
    case VT_BSTR: return isString(atom);
    case VT_DISPATCH: return isType(atom, Node_Type::VLA_OBJECT);
    case VT_VARIANT:
      return isScalar || isBoolean || isType(atom, Node_Type::VLA_OBJECT, Node_Type::VARIANT);
    default: return false;
  }
}

/// Tests a list, or an element, against the dimensions that are left for it.
LispStatus CheckSafeArrayElementType(const tagnode* cell, VARTYPE type,
                                     std::span<const SAFEARRAYBOUND> bounds, Fit fit) {
  if (cell->type != Node_Type::LIST) {
    return bounds.empty() && suits(cell, type, fit) ? LispStatus::Ok : LispStatus::InvalidParameter;
  }
  if (bounds.empty() || stackIsLow()) return LispStatus::TooDeep;
  const std::size_t count = elements(cell).size(), room = bounds.front().cElements;
  const LispStatus length = fit == Fit::Exact && count != room ? LispStatus::MissingParameter
                            : count > room                     ? LispStatus::TooDeep
                                                               : LispStatus::Ok;
  if (isType(cell->car, Node_Type::LIST)) VY_TRY(length);
  for (const tagnode* element : elements(cell)) {
    VY_TRY(CheckSafeArrayElementType(element, type, bounds.subspan(1), fit));
  }
  return length;
}

/// The array of an array cell, of a variant cell, or of a symbol with such a value.
LispStatus arrayArgument(const tagnode* cell, SAFEARRAY*& array) {
  cell = throughSymbol(cell);
  array = isType(cell, Node_Type::SAFEARRAY) ? cell->as.array
          : isType(cell, Node_Type::VARIANT) ? variant(cell).array()
                                             : nullptr;
  return array ? LispStatus::Ok : LispStatus::MissingParameter;
}

/// The bounds that an array and a dimension, counted from 1, select.
LispStatus boundArguments(const tagnode* args, SAFEARRAYBOUND& bound) {
  SAFEARRAY* array;
  VY_TRY(arrayArgument(args, array));
  const int dimension = integer(args->cdr);
  if (dimension < 1 || dimension > std::ssize(array->bounds())) return LispStatus::InvalidParameter;
  bound = array->bounds()[dimension - 1];
  return LispStatus::Ok;
}

}  // namespace

LispStatus SafeArrayToList(const SAFEARRAY& array, tagnode** out, CVyLISPImpl& engine,
                           bool expand) {
  Indices indices;
  return readPart(array, indices, out, engine, expand);
}

ComPtr<SAFEARRAY> newSafeArray(CVyLISPImpl& engine, VARTYPE type,
                               std::span<const SAFEARRAYBOUND> bounds) {
  if (!engine.arrayBudget) {
    engine.arrayBudget = std::make_shared<ArrayBudget>(SAFEARRAY::kMostElements);
  }
  return SAFEARRAY::Create(type, bounds, engine.arrayBudget);
}

LispStatus fillSafeArray(SAFEARRAY& array, const tagnode* list, Fit fit, CVyLISPImpl& engine) {
  VY_TRY(CheckSafeArrayElementType(list, array.GetVartype(), array.bounds(), fit));
  Indices indices;
  return ListToSafeArray(list, array, indices, engine);
}

LispStatus CLispImpl::f_vlax_make_safearray(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!args) return answerNil(result, *engine);
  if (!isInt(args)) return LispStatus::InvalidParameter;
  std::vector<SAFEARRAYBOUND> bounds;
  for (const tagnode* pair : chain(args->cdr)) {
    const auto [lower, upper, surplus] = unpack<3>(firstElement(pair));
    if (!isDotted(pair) || surplus) return LispStatus::NoDottedPair;
    if (!isInt(lower) || !isInt(upper)) return LispStatus::InvalidParameter;
    const std::int64_t count = std::int64_t(integer(upper)) - integer(lower) + 1;
    if (count < 1) return LispStatus::InvalidArrayBounds;
    if (!std::in_range<std::uint32_t>(count)) return LispStatus::NoMemory;
    bounds.push_back({std::uint32_t(count), integer(lower)});
  }
  const int type = integer(args);
  if (type == VT_EMPTY || type == VT_NULL) return engine->LISV_newNodeSAFEARRAY(result, nullptr);
  const auto array =
      std::in_range<VARTYPE>(type) ? newSafeArray(*engine, VARTYPE(type), bounds) : nullptr;
  return array ? engine->LISV_newNodeSAFEARRAY(result, array) : LispStatus::NoMemory;
}

LispStatus CLispImpl::f_vlax_safearray_fill(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  SAFEARRAY* array;
  VY_TRY(arrayArgument(args, array));
  VY_TRY(fillSafeArray(*array, args->cdr, Fit::Loose, *engine));
  return engine->LISV_newNodeSAFEARRAY(result, array);
}

LispStatus CLispImpl::f_vlax_safearray_get_element(tagnode** result, tagnode* args,
                                                   CVyLISPImpl* engine) {
  SAFEARRAY* array;
  VY_TRY(arrayArgument(args, array));
  Indices indices;
  for (const tagnode* index : chain(args->cdr)) indices.push_back(integer(index));
  Chain element(*engine);
  VY_TRY(readElement(*array, indices, element.out(), *engine, false));
  if (array->GetVartype() == VT_DISPATCH && isNil(element)) {
    return engine->LISV_newNodeDispatch(result, nullptr);
  }
  return element.finish(result);
}

LispStatus CLispImpl::f_vlax_safearray_put_element(tagnode** result, tagnode* args,
                                                   CVyLISPImpl* engine) {
  SAFEARRAY* array;
  VY_TRY(arrayArgument(args, array));
  const tagnode* next = args->cdr;
  Indices indices;
  for (const SAFEARRAYBOUND& bound : array->bounds()) {
    if (!next) return LispStatus::MissingParameter;
    if (!isInt(next)) return LispStatus::InvalidParameter;
    if (!bound.contains(integer(next))) return LispStatus::InvalidArrayIndex;
    indices.push_back(integer(std::exchange(next, next->cdr)));
  }
  if (!next) return LispStatus::MissingParameter;
  if (next->cdr) return LispStatus::TooManyParameters;
  VY_TRY(PutSafeArrayElement(*array, indices, next, *engine));
  return answer(result, *engine, next);
}

LispStatus CLispImpl::f_vlax_safearray_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isListCell(args) || isNil(args)) return answer(result, *engine, args);
  SAFEARRAY* array;
  VY_TRY(arrayArgument(args, array));
  return SafeArrayToList(*array, result, *engine, false);
}

LispStatus CLispImpl::f_vlax_safearray_get_dim(tagnode** result, tagnode* args,
                                               CVyLISPImpl* engine) {
  SAFEARRAY* array;
  VY_TRY(arrayArgument(args, array));
  return answer(result, *engine, int(array->bounds().size()));
}

LispStatus CLispImpl::f_vlax_safearray_type(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  SAFEARRAY* array;
  VY_TRY(arrayArgument(args, array));
  return answer(result, *engine, array->GetVartype());
}

LispStatus CLispImpl::f_vlax_safearray_get_l_bound(tagnode** result, tagnode* args,
                                                   CVyLISPImpl* engine) {
  SAFEARRAYBOUND bound;
  VY_TRY(boundArguments(args, bound));
  return answer(result, *engine, bound.lLbound);
}

LispStatus CLispImpl::f_vlax_safearray_get_u_bound(tagnode** result, tagnode* args,
                                                   CVyLISPImpl* engine) {
  SAFEARRAYBOUND bound;
  VY_TRY(boundArguments(args, bound));
  return answer(result, *engine, bound.upper());
}
