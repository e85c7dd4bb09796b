// The automation bridge as the rest of the library sees it. The engine's own part of it, with the
// two conversions between cells and VARIANTs, is in engine.h.
//
// An object, variant or array cell holds one reference to what it stands for, and so does each
// copy of the cell. Nothing is handed over: whoever wants to keep a thing adds a reference.
#pragma once

#include "engine/engine.h"
#include "platform/ole/variant.h"

/// The value of a variant cell. Its copies share it, which gives a variant its identity.
struct SharedVariant final : Counted {
  explicit SharedVariant(VARIANT variant) : value(std::move(variant)) {}
  const VARIANT value;
};

inline const VARIANT& variant(const tagnode* cell) { return cell->as.variant->value; }

/// What an object, variant or array cell refers to. Null for a released object.
inline Counted* automationPayload(const tagnode* cell) {
  if (cell->type == Node_Type::VLA_OBJECT) return cell->as.object;
  if (cell->type == Node_Type::VARIANT) return cell->as.variant;
  return cell->as.array;
}

/// The value of a quoted symbol, which is null when it has none; any other cell stands for itself.
inline const tagnode* throughSymbol(const tagnode* cell) {
  return isSymbol(cell) ? symbolValue(cell->car) : cell;
}

/// The object of an object cell, of a variant cell that holds one, or of a symbol with such a
/// value. It is null when it was released, and empty for every other cell.
std::optional<IDispatch*> dispatchOf(const tagnode* cell);

/// The same for an argument, whose object must be alive.
LispStatus objectArgument(const tagnode* cell, ComPtr<IDispatch>& object);

/// The name of an entity, given as one or as its object. An erased object has none.
LispStatus GetENameFromNode(const tagnode* cell, EntityName& name);

/// The automation object of a database object. Null when it is erased, or the host has none.
ComPtr<IDispatch> GetObjectCOMWrapper(OdDbObjectId id);

/// An object cell; nil for null.
inline LispStatus answerObject(tagnode** result, CVyLISPImpl& engine, IDispatch* object) {
  return object ? engine.LISV_newNodeDispatch(result, object) : engine.LISV_newNodeNIL(result);
}

/// Reads a property or calls a method for the engine's own ends. Empty when that fails.
std::optional<VARIANT> tryInvoke(IDispatch* object, WideView name, INVOKEKIND kind,
                                 std::initializer_list<VARIANT> arguments = {});

/// Appends the items of a collection.
LispStatus GetItemsFromVLACollection(IDispatch* collection, std::vector<ComPtr<IDispatch>>& items);

/// An array as nested lists, the first dimension outermost. With `expand`, elements that are
/// variants become plain values.
LispStatus SafeArrayToList(const SAFEARRAY& array, tagnode** out, CVyLISPImpl& engine, bool expand);
