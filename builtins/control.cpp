// Conditionals, loops, evaluation, and the ways out of a program.

#include <QVarLengthArray>

#include "builtins/shortcut.h"
#include "debugger/debugger.h"

namespace {

/// Evaluates forms until one's truth is `decisive`; answers whether it was reached, or was not.
Operand shortCircuit(CVyLISPImpl& engine, const tagnode* forms, bool decisive) {
  for (; forms; forms = forms->cdr) {
    const Operand value = engine.evaluate(forms);
    if (value.failed()) return value;
    engine.discard(value);
    if (value.isNil() != decisive) return Operand(decisive);
  }
  return Operand(!decisive);
}

[[gnu::always_inline]] inline Operand chooseBranch(CVyLISPImpl& engine, bool testIsNil,
                                                   const tagnode* branches) {
  const tagnode* branch = testIsNil ? branches->cdr : branches;
  return branch ? engine.evaluate(branch) : Operand::nil();
}

Operand chooseClause(CVyLISPImpl& engine, const tagnode* clause) {
  if (clause && !firstElement(clause)) return LispStatus::MissingParameter;
  for (; firstElement(clause); clause = clause->cdr) {
    const Operand test = engine.evaluate(clause->car);
    if (test.isNil()) continue;
    if (test.failed() || !clause->car->cdr) return test;
    engine.discard(test);
    return engine.evaluateBody(clause->car->cdr);
  }
  return Operand::nil();
}

/// The body of a loop, and the value of its latest round.
class Loop {
 public:
  Loop(CVyLISPImpl& engine, const tagnode* body) : engine_(engine), body_(body) {}
  Loop(const Loop&) = delete;
  ~Loop() { engine_.discard(value_); }

  [[gnu::always_inline]] LispStatus round() {
    engine_.discard(std::exchange(value_, Operand::nil()));
    // A round counts as a call: even an empty body meets the next poll soon enough.
    VY_TRY(engine_.pollUserBreak());
    value_ = engine_.evaluateBody(body_);
    return value_.failed() ? value_.failure() : LispStatus::Ok;
  }

  /// The value of the last round: nil without one.
  Operand take() { return std::exchange(value_, Operand::nil()); }

 private:
  CVyLISPImpl& engine_;
  const tagnode* body_;
  Operand value_ = Operand::nil();
};

// The loops, which their whole calls and their shortcuts share.

Operand whileLoop(CVyLISPImpl& engine, const tagnode* test, const tagnode* body) {
  for (Loop loop(engine, body);;) {
    const Operand value = engine.evaluate(test);
    if (value.failed() || value.isNil()) return value.failed() ? value : loop.take();
    engine.discard(value);
    VY_TRY(loop.round());
  }
}

Operand repeatLoop(CVyLISPImpl& engine, std::int32_t rounds, const tagnode* body) {
  Loop loop(engine, body);
  for (; rounds > 0; --rounds) VY_TRY(loop.round());
  return loop.take();
}

Operand foreachLoop(CVyLISPImpl& engine, tagnode* symbol, const tagnode* list,
                    const tagnode* body) {
  Loop loop(engine, body);
  Binding variable(engine);
  VY_TRY(variable.bind(symbol));
  for (const tagnode* element : elements(body ? list : nullptr)) {
    VY_TRY(variable.set(element));
    VY_TRY(loop.round());
  }
  return loop.take();
}

/// The whole call's test of a form whose arguments it mostly takes as they are: the types of the
/// values that it evaluated first, then the forms after them.
LispStatus testForms(const tagFNCINFO& record, std::initializer_list<Node_Type> types,
                     const tagnode* forms) {
  ArgumentTest test(record);
  for (const Node_Type type : types) {
    VY_TRY(test.expectMore());
    VY_TRY(test.accept(type));
  }
  for (const tagnode* form = forms; form; form = form->cdr) {
    VY_TRY(test.expectMore());
    VY_TRY(test.accept(isNil(form) ? Node_Type::NIL : form->type));
  }
  return test.finish();
}

}  // namespace

LispStatus CLispImpl::f_quote(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, args);
}

Operand CLispImpl::quick_quote(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return head->cdr && !head->cdr->cdr ? Operand::of(head->cdr) : engine.callInFull(head);
}

LispStatus CLispImpl::f_progn(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  while (args && args->cdr) args = args->cdr;
  return answer(result, *engine, args);
}

Operand CLispImpl::quick_progn(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return engine.evaluateBody(head->cdr);
}

LispStatus CLispImpl::f_if(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(chooseBranch(*engine, isNil(args), args->cdr), result);
}

Operand CLispImpl::quick_if(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  const tagnode* branches = head->cdr ? head->cdr->cdr : nullptr;
  if (!branches || (branches->cdr && branches->cdr->cdr)) return engine.callInFull(head);
  const Operand test = engine.evaluate(head->cdr);
  if (test.failed()) return test;
  engine.discard(test);
  return within(engine, head, chooseBranch(engine, test.isNil(), branches));
}

LispStatus CLispImpl::f_cond(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(chooseClause(*engine, args), result);
}

Operand CLispImpl::quick_cond(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  if (!std::ranges::all_of(chain(head->cdr), isListCell)) return engine.callInFull(head);
  return within(engine, head, chooseClause(engine, head->cdr));
}

LispStatus CLispImpl::f_and(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(shortCircuit(*engine, args, false), result);
}

Operand CLispImpl::quick_and(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return within(engine, head, shortCircuit(engine, head->cdr, false));
}

LispStatus CLispImpl::f_or(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(shortCircuit(*engine, args, true), result);
}

Operand CLispImpl::quick_or(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return within(engine, head, shortCircuit(engine, head->cdr, true));
}

LispStatus CLispImpl::f_while(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(whileLoop(*engine, args, args->cdr), result);
}

Operand CLispImpl::quick_while(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  // The whole call evaluates nothing before it has tested the forms.
  const tagnode* forms = head->cdr;
  if (testForms(record, {}, forms) != LispStatus::Ok) return engine.callInFull(head);
  return within(engine, head, whileLoop(engine, forms, forms->cdr));
}

LispStatus CLispImpl::f_repeat(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(repeatLoop(*engine, args->cdr ? integer(args) : 0, args->cdr), result);
}

Operand CLispImpl::quick_repeat(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  const tagnode* forms = head->cdr;
  if (!forms) return engine.callInFull(head);
  const Operand count = engine.evaluate(forms);
  if (count.failed()) return count;
  if (const LispStatus tested = testForms(record, {typeOf(count)}, forms->cdr);
      tested != LispStatus::Ok) {
    engine.discard(count);
    return tested;
  }
  return within(engine, head, repeatLoop(engine, forms->cdr ? count.integer() : 0, forms->cdr));
}

LispStatus CLispImpl::f_foreach(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, list, body] = unpack<3>(args);
  return engine->store(foreachLoop(*engine, name->car, list, body), result);
}

Operand CLispImpl::quick_foreach(CVyLISPImpl& engine, const tagnode* head,
                                 const tagFNCINFO& record) {
  // The whole call refuses a name that is no symbol before it evaluates the list.
  const tagnode* forms = head->cdr;
  if (!isSymbol(forms) || !forms->cdr) return engine.callInFull(head);
  const Operand list = engine.evaluate(forms->cdr);
  if (list.failed()) return list;
  const Chain held(engine, list.isCell() ? list.cell() : nullptr);
  VY_TRY(testForms(record, {Node_Type::VAR, typeOf(list)}, forms->cdr->cdr));
  return within(engine, head, foreachLoop(engine, forms->car, held, forms->cdr->cdr));
}

LispStatus CLispImpl::f_eval(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (args->flags & CellFlag::FunctionBody) return answer(result, *engine, args);
  return engine->LISF_CalculateSingle(args, result);
}

namespace {

/// The elements of a list, for `apply` to hand over. Most lists need no room from the heap.
QVarLengthArray<const tagnode*, 16> elementsOf(const tagnode* list) {
  QVarLengthArray<const tagnode*, 16> values;
  for (const tagnode* value : elements(list)) values.push_back(value);
  return values;
}

}  // namespace

LispStatus CLispImpl::f_apply(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->apply(args, elementsOf(args->cdr), result);
}

// The function and the list are taken where they lie, where the whole call takes copies of both.
Operand CLispImpl::quick_apply(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const auto plain = [&](Operand function, Operand list) {
    return function.isCell() && kLists(list) && accepts(record, {function, list});
  };
  return orderedBinaryCall(engine, head, record, plain, [&](Operand function, Operand list) {
    const Chain heldFunction(engine, function.cell()), heldList(engine, list.cell());
    return engine.apply(heldFunction, elementsOf(heldList));
  });
}

LispStatus CLispImpl::f_vl_catch_all_apply(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const ScopedValue catching(CVyDAPDebugger::catchAllActive, true);
  const LispStatus status = f_apply(result, args, engine);
  if (status == LispStatus::Ok) return status;
  const CVyString message = engine->failureMessage(status);
  engine->forgetFailure();
  return engine->LISV_newNodeVLError(result, message);
}

LispStatus CLispImpl::f_vl_catch_all_error_p(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, args->type == Node_Type::VLERROR);
}

LispStatus CLispImpl::f_vl_catch_all_error_message(tagnode** result, tagnode* args,
                                                   CVyLISPImpl* engine) {
  return answer(result, *engine, narrowText(args));
}

LispStatus CLispImpl::f_exit(tagnode**, tagnode*, CVyLISPImpl*) { return LispStatus::Exit; }
LispStatus CLispImpl::f_quit(tagnode**, tagnode*, CVyLISPImpl*) { return LispStatus::Quit; }
LispStatus CLispImpl::f_error(tagnode**, tagnode*, CVyLISPImpl*) {
  return LispStatus::NotImplemented;
}

LispStatus CLispImpl::f_vl_exit_with_error(tagnode**, tagnode*, CVyLISPImpl*) {
  return LispStatus::HandlerExit;
}
