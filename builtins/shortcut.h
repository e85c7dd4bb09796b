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

/// A call of so many arguments for any builtin: each value meets the test of the builtin's
/// descriptors as it comes, as in the whole call, and none is evaluated after one has failed it.
/// `work` takes the values over when `isPlain` holds for them.
template <std::size_t count>
Operand testedCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record, auto isPlain,
                   auto work) {
  std::array<const tagnode*, count> forms;
  const tagnode* form = head->cdr;
  for (const tagnode*& each : forms) {
    if (!form) return engine.callInFull(head);
    each = std::exchange(form, form->cdr);
  }
  if (form) return engine.callInFull(head);
  auto values = [&]<std::size_t... i>(std::index_sequence<i...>) {
    return std::array{(void(i), Operand::nil())...};
  }
  (std::make_index_sequence<count>());
  ArgumentTest test(record);
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = engine.evaluate(forms[i]);
    if (values[i].failed()) {
      for (std::size_t j = 0; j < i; ++j) engine.discard(values[j]);
      return values[i];
    }
    if (test.accept(typeOf(values[i])) != LispStatus::Ok) {
      return engine.callWith(head, record, std::span(values.data(), i + 1));
    }
  }
  if (test.finish() != LispStatus::Ok || !std::apply(isPlain, values)) {
    return engine.callWith(head, record, values);
  }
  return within(engine, head, std::apply(work, values));
}

inline constexpr auto kCells = [](auto... values) { return (values.isCell() && ...); };
