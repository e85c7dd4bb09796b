/*
 * Turns cells into plain values that a reactor can keep after the cells are gone, and makes new
 * cells from them on request. What has no plain form, a nested list among them, becomes false and
 * keeps its place. A list of one element does not survive the round trip: (5) is stored as one
 * value and comes back as 5.
 */
#include "reactors/data_values.h"

#include "activex/automation.h"
#include "builtins/builtin.h"

namespace {

VLRValue LispToVLRValue(const tagnode* cell, CVyLISPImpl& engine) {
  cell = throughSymbol(cell);
  if (!cell) return false;
  switch (cell->type) {
    case Node_Type::BOOL: return cell->as.truth;
    case Node_Type::INT: return integer(cell);
    case Node_Type::REAL: return number(cell);
    case Node_Type::STR_SHORT:
    case Node_Type::STR: return CVyString(text(cell));
    case Node_Type::ENAME: return entityName(cell);
    case Node_Type::VLA_OBJECT: return ComPtr(cell->as.object);
    case Node_Type::PICKSET:
    case Node_Type::VARIANT:
    case Node_Type::SAFEARRAY:
    case Node_Type::VARIANTBOOL: {
      VARIANT shared, own;
      if (engine.LISV_NodeToVARIANT(cell, shared, false, false) != LispStatus::Ok) return false;
      // A copy of its own lets the value outlast the cell; if converting or copying fails, false
      // is kept.
      return FAILED(VariantCopy(own, shared)) ? VLRValue(false) : own;
    }
    default: return false;
  }
}

LispStatus VLRValueToLisp(const VLRValue& value, tagnode** out, CVyLISPImpl& engine) {
  return std::visit(
      [&]<class T>(const T& held) {
        if constexpr (std::same_as<T, ComPtr<IDispatch>>) {
          return engine.LISV_newNodeDispatch(out, held);
        } else if constexpr (std::same_as<T, VARIANT>) {
          // The reactor keeps its value, which may be asked for again, so the new cell is made
          // from a copy.
          VARIANT copy;
          if (FAILED(VariantCopy(copy, held))) return LispStatus::NoMemory;
          return engine.LISV_newNodeFromVARIANT(out, copy, false);
        } else {
          return answer(out, engine, held);
        }
      },
      value);
}

}  // namespace

ReactorData LispToReactorData(const tagnode* cell, CVyLISPImpl& engine) {
  ReactorData data;
  if (cell && !isListCell(cell)) data.push_back(LispToVLRValue(cell, engine));
  for (const tagnode* element : elements(cell)) data.push_back(LispToVLRValue(element, engine));
  return data;
}

LispStatus ReactorDataToLisp(const ReactorData& data, tagnode** out, CVyLISPImpl& engine) {
  if (data.size() == 1) return VLRValueToLisp(data.front(), out, engine);
  // Empty data end here too, as a list without elements.
  ListBuilder list(engine);
  for (const VLRValue& value : data) VY_TRY(VLRValueToLisp(value, list.next(), engine));
  return list.finish(out);
}
