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

/// The type of the cell that a value has or would have.
inline Node_Type typeOf(Operand value) {
  using enum Node_Type;
  if (value.isCell()) return value.cell()->type;
  if (value.isNumber()) return value.isInteger() ? INT : REAL;
  return value.isNil() ? NIL : BOOL;
}

/// The same as `binaryCall` for any builtin of two arguments: each value meets the test of the
/// builtin's descriptors as it comes, as in the whole call, and the second is not evaluated after
/// the first has failed it.
Operand testedBinaryCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record,
                         auto isPlain, auto work) {
  if (!head->cdr || !head->cdr->cdr || head->cdr->cdr->cdr) return engine.callInFull(head);
  ArgumentTest test(record);
  const Operand a = engine.evaluate(head->cdr);
  if (a.failed()) return a;
  if (test.accept(typeOf(a)) != LispStatus::Ok) return engine.callWith(head, record, {a});
  const Operand b = engine.evaluate(head->cdr->cdr);
  if (b.failed()) {
    engine.discard(a);
    return b;
  }
  const bool passes = test.accept(typeOf(b)) == LispStatus::Ok && test.finish() == LispStatus::Ok;
  return passes && isPlain(a, b) ? within(engine, head, work(a, b))
                                 : engine.callWith(head, record, {a, b});
}

inline constexpr auto kCells = [](auto... values) { return (values.isCell() && ...); };
