// What the shortcuts of the busiest builtins are written with.
//
// Such a builtin does its work in one function on operands. `f_name` gives it the cells of its
// arguments; `quick_name` gives it the operands as they are evaluated, for the calls that it finds
// plain, and leaves every other call, and every refusal, to `f_name`.
#pragma once

#include "builtins/builtin.h"

/// Passes on the outcome of the builtin's own work, so that a failure shows it in the backtrace.
inline Operand within(CVyLISPImpl& engine, const tagnode* head, Operand outcome) {
  if (outcome.failed()) [[unlikely]] {
    engine.noteFailedCall(head->car);
  }
  return outcome;
}

/// The number that a form stands for without an evaluation: one written in it, or the one that a
/// variable holds.
[[gnu::always_inline]] inline std::optional<Operand> quietNumber(const tagnode* form) {
  const tagnode* cell = form->type == Node_Type::VAR ? symbolValue(form->car) : form;
  if (isInt(cell)) return Operand(integer(cell));
  if (isReal(cell)) return Operand(cell->as.real);
  return std::nullopt;
}

/// A call with one argument, which `work` takes over when `isPlain` holds for it.
Operand unaryCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record, auto isPlain,
                  auto work) {
  if (!head->cdr || head->cdr->cdr) return engine.callInFull(head);
  const Operand a = engine.evaluate(head->cdr);
  if (a.failed()) return a;
  return isPlain(a) ? within(engine, head, work(a)) : engine.callWith(head, record, {a});
}

/// The same with two arguments, for a builtin whose first parameter takes any value.
Operand binaryCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record, auto isPlain,
                   auto work) {
  if (!head->cdr || !head->cdr->cdr || head->cdr->cdr->cdr) return engine.callInFull(head);
  const Operand a = engine.evaluate(head->cdr);
  if (a.failed()) return a;
  const Operand b = engine.evaluate(head->cdr->cdr);
  if (b.failed()) {
    engine.discard(a);
    return b;
  }
  return isPlain(a, b) ? within(engine, head, work(a, b)) : engine.callWith(head, record, {a, b});
}

inline constexpr auto kAnyValues = [](auto...) { return true; };
inline constexpr auto kNumbers = [](auto... values) { return (values.isNumber() && ...); };

/// Every call of `numberCall` but the quick one, in a function of its own, so that the quick way
/// needs no registers of its own.
[[gnu::noinline]] Operand numberCallInFull(CVyLISPImpl& engine, const tagnode* head,
                                           const tagFNCINFO& record, auto work) {
  return unaryCall(engine, head, record, kNumbers, work);
}

/// A call of one number, with no evaluation when its form stands for a number already, as the
/// counter of a loop does. `work` cannot fail.
[[gnu::always_inline]] inline Operand numberCall(CVyLISPImpl& engine, const tagnode* head,
                                                 const tagFNCINFO& record, auto work) {
  const tagnode* form = head->cdr;
  if (form && !form->cdr) {
    if (const std::optional<Operand> a = quietNumber(form)) return work(*a);
  }
  return numberCallInFull(engine, head, record, work);
}

/// The type of the cell that a value has or would have.
inline Node_Type typeOf(Operand value) {
  using enum Node_Type;
  if (value.isCell()) return value.cell()->type;
  if (value.isNumber()) return value.isInteger() ? INT : REAL;
  return value.isNil() ? NIL : BOOL;
}

/// A form whose evaluation shows nothing of when it happens: a variable or a constant.
inline bool isQuiet(const tagnode* form) {
  using enum Node_Type;
  return isType(form, VAR, INT, REAL, STR_SHORT, STR, NIL, BOOL);
}

/// A call of two arguments for any builtin, which `work` takes over when `isPlain` holds for the
/// values. The whole call tests the first value before it evaluates the second, so the first is
/// tested here too unless the second's evaluation could not show that it came after a refusal.
[[gnu::always_inline]] inline Operand orderedBinaryCall(CVyLISPImpl& engine, const tagnode* head,
                                                        const tagFNCINFO& record, auto isPlain,
                                                        auto work) {
  const tagnode* forms = head->cdr;
  if (!forms || !forms->cdr || forms->cdr->cdr) return engine.callInFull(head);
  const Operand a = engine.evaluate(forms);
  if (a.failed()) return a;
  if (!isQuiet(forms->cdr) && ArgumentTest(record).accept(typeOf(a)) != LispStatus::Ok) {
    return engine.callWith(head, record, {a});
  }
  const Operand b = engine.evaluate(forms->cdr);
  if (b.failed()) {
    engine.discard(a);
    return b;
  }
  return isPlain(a, b) ? within(engine, head, work(a, b)) : engine.callWith(head, record, {a, b});
}

/// The same with three arguments.
[[gnu::always_inline]] inline Operand orderedTernaryCall(CVyLISPImpl& engine, const tagnode* head,
                                                         const tagFNCINFO& record, auto isPlain,
                                                         auto work) {
  const tagnode* forms = head->cdr;
  if (!forms || !forms->cdr || !forms->cdr->cdr || forms->cdr->cdr->cdr) {
    return engine.callInFull(head);
  }
  const bool inOrder = !isQuiet(forms->cdr) || !isQuiet(forms->cdr->cdr);
  ArgumentTest test(record);
  const Operand a = engine.evaluate(forms);
  if (a.failed()) return a;
  if (inOrder && test.accept(typeOf(a)) != LispStatus::Ok) {
    return engine.callWith(head, record, {a});
  }
  const Operand b = engine.evaluate(forms->cdr);
  if (b.failed()) {
    engine.discard(a);
    return b;
  }
  if (inOrder && test.accept(typeOf(b)) != LispStatus::Ok) {
    return engine.callWith(head, record, {a, b});
  }
  const Operand c = engine.evaluate(forms->cdr->cdr);
  if (c.failed()) {
    engine.discard(a);
    engine.discard(b);
    return c;
  }
  return isPlain(a, b, c) ? within(engine, head, work(a, b, c))
                          : engine.callWith(head, record, {a, b, c});
}

/// Whether the whole call's test of its arguments passes these values.
inline bool accepts(const tagFNCINFO& record, std::initializer_list<Operand> values) {
  ArgumentTest test(record);
  for (const Operand value : values) {
    if (test.expectMore() != LispStatus::Ok || test.accept(typeOf(value)) != LispStatus::Ok) {
      return false;
    }
  }
  return test.finish() == LispStatus::Ok;
}

inline constexpr auto kLists = [](auto... values) {
  return ((values.isCell() && isListCell(values.cell())) && ...);
};
