// The evaluator's part in every form: reading an atom in place, and ending an operand. Included by
// engine.h.
#pragma once

#include "engine/store.h"
#include "host/services.h"

// A variable is read in place: most forms are calls and variables.
[[gnu::always_inline]] inline Operand CVyLISPImpl::evaluate(const tagnode* form) {
  if (form->type == Node_Type::LIST && form->car) return evaluateCall(form->car);
  if (form->type == Node_Type::VAR) {
    const tagnode* value = symbolValue(form->car);
    if (isInt(value)) return Operand(integer(value));
    if (value) return Operand::of(value);
  } else if (form->type == Node_Type::INT) {
    return Operand(integer(form));
  } else if (form->type == Node_Type::REAL) {
    return Operand(form->as.real);
  } else if (form->type == Node_Type::BOOL) {
    return Operand(form->as.truth);  // nil as it is read
  }
  return evaluateAtom(form);
}

inline Operand CVyLISPImpl::evaluateBody(const tagnode* forms) {
  for (; forms; forms = forms->cdr) {
    const Operand value = evaluate(forms);
    if (!forms->cdr || value.failed()) return value;
    discard(value);
  }
  return Operand::nil();
}

inline LispStatus CVyLISPImpl::checkUserBreak() {
  return GetVySystemServices()->IsUserBreak() ? LispStatus::UserBreak : LispStatus::Ok;
}

inline void CVyLISPImpl::discard(Operand value) {
  if (value.isCell()) release(value.cell());
}

// An operand that holds the only reference to a cell in no chain hands that cell over. Every other
// value needs a cell of its own, which is the work of `storeAny`.
inline LispStatus CVyLISPImpl::store(Operand value, tagnode** out) {
  if (value.isCell()) {
    tagnode* cell = value.cell();
    if (cell->refCount <= 1 && !cell->cdr) [[likely]] {
      *out = cell;
      return LispStatus::Ok;
    }
  } else if (value.isInteger()) {
    return LISV_newNodeIntF(out, value.integer());
  }
  return storeAny(value, out);
}

inline LispStatus CVyLISPImpl::apply(const tagnode* function,
                                     std::span<const tagnode* const> values, tagnode** result) {
  *result = nullptr;
  return store(apply(function, values), result);
}

inline LispStatus CVyLISPImpl::LISF_CalculateSingle(const tagnode* form, tagnode** result) {
  return form ? store(evaluate(form), result) : LispStatus::EmptyNode;
}
