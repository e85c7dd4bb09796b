// What the files of the bridge share among themselves.
#pragma once

#include "activex/automation.h"
#include "builtins/builtin.h"

/// The text of a string, or the name of a quoted symbol.
inline std::optional<WideView> nameOf(const tagnode* cell) {
  if (isSymbol(cell)) return symbolName(cell->car);
  return isString(cell) ? std::optional(text(cell)) : std::nullopt;
}

/// Prints a text on the console as `princ` would.
inline LispStatus display(CVyLISPImpl& engine, WideView text) {
  Chain string(engine);
  VY_TRY(answer(string.out(), engine, text));
  return engine.LIIO_Print(string, PrintForm::Display);
}

// values.cpp

/// A value converted to one type.
LispStatus NodeToTypedVariant(const tagnode* cell, VARTYPE type, VARIANT& out, CVyLISPImpl& engine);

/// Whether a type is one of the seven that a variant or an element can be read as.
bool isPlainType(VARTYPE type);

// safe_arrays.cpp

enum class Fit {
  Loose,  // a list may be short, and its values of a kindred type
  Exact,
};

/// A new array of zeros that the engine's budget holds. Null when the budget has no room for it,
/// and for what `SAFEARRAY::Create` refuses.
ComPtr<SAFEARRAY> newSafeArray(CVyLISPImpl& engine, VARTYPE type,
                               std::span<const SAFEARRAYBOUND> bounds);

/// Fills an array from nested lists, once their shape and their types have been found to fit.
LispStatus fillSafeArray(SAFEARRAY& array, const tagnode* list, Fit fit, CVyLISPImpl& engine);

// dispatcher.cpp

bool hasMember(IDispatch& object, WideView name);

/// Calls a member. A failure leaves its text in the engine.
LispStatus invokeMember(CVyLISPImpl& engine, IDispatch& object, DISPID member, INVOKEKIND kind,
                        std::span<const VARIANT> arguments, VARIANT& value);

// objects.cpp

/// A new selection set of the active document, with the members of one of LISP's. Null when the
/// application refuses.
ComPtr<IDispatch> GetSSCOMWrapper(CVyLISPImpl& engine, const SelectionName& name);

// com_errors.cpp

/// The texts of failed calls. That of an exception without a description is empty.
CVyString comErrorText(const EXCEPINFO& exception);
CVyString comErrorText(HRESULT result);
CVyString comErrorText(HRESULT result, WideView member);

/// Keeps a text as the engine's last, and prints it at once.
LispStatus LISV_PrintErrorMessage(CVyLISPImpl& engine, CVyString text);
