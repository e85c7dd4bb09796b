// Conditionals, loops, evaluation, and the ways out of a program.

#include "builtins/builtin.h"
#include "debugger/debugger.h"

namespace {

/// Evaluates forms until one's truth is `decisive`; answers whether it was reached, or was not.
LispStatus shortCircuit(tagnode** result, tagnode* forms, CVyLISPImpl& engine, bool decisive) {
  Chain value(engine);
  for (const tagnode* form : chain(forms)) {
    VY_TRY(engine.LISF_CalculateSingle(form, value.out()));
    if (isTrue(value) == decisive) return answer(result, engine, decisive);
  }
  return answer(result, engine, !decisive);
}

}  // namespace

LispStatus CLispImpl::f_quote(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, args);
}

LispStatus CLispImpl::f_progn(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  while (args && args->cdr) args = args->cdr;
  return answer(result, *engine, args);
}

LispStatus CLispImpl::f_if(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* branch = isNil(args) ? args->cdr->cdr : args->cdr;
  return branch ? engine->LISF_CalculateSingle(branch, result) : answerNil(result, *engine);
}

LispStatus CLispImpl::f_cond(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (args && !firstElement(args)) return LispStatus::MissingParameter;
  Chain value(*engine);
  for (const tagnode* clause = args; firstElement(clause); clause = clause->cdr) {
    VY_TRY(engine->LISF_CalculateSingle(clause->car, value.out()));
    if (isNil(value)) continue;
    VY_TRY(evaluateEach(*engine, clause->car->cdr, value));
    return value.finish(result);
  }
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_and(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return shortCircuit(result, args, *engine, false);
}

LispStatus CLispImpl::f_or(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return shortCircuit(result, args, *engine, true);
}

LispStatus CLispImpl::f_while(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Chain test(*engine), value(*engine);
  while (true) {
    VY_TRY(engine->LISF_CalculateSingle(args, test.out()));
    if (isNil(test)) return value.finish(result);
    VY_TRY(engine->checkUserBreak());
    VY_TRY(evaluateEach(*engine, args->cdr, value));
  }
}

LispStatus CLispImpl::f_repeat(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Chain value(*engine);
  for (int rounds = args->cdr ? integer(args) : 0; rounds > 0; --rounds) {
    VY_TRY(engine->checkUserBreak());
    VY_TRY(evaluateEach(*engine, args->cdr, value));
  }
  return value.finish(result);
}

LispStatus CLispImpl::f_foreach(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, list, body] = unpack<3>(args);
  Chain value(*engine);
  Binding variable(*engine);
  VY_TRY(variable.bind(name->car));
  for (const tagnode* element : elements(body ? list : nullptr)) {
    VY_TRY(variable.set(element));
    VY_TRY(engine->checkUserBreak());
    VY_TRY(evaluateEach(*engine, body, value));
  }
  return value.finish(result);
}

LispStatus CLispImpl::f_eval(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (args->flags & CellFlag::FunctionBody) return answer(result, *engine, args);
  return engine->LISF_CalculateSingle(args, result);
}

LispStatus CLispImpl::f_apply(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const ChainRange list = elements(args->cdr);
  return engine->apply(args, std::vector<const tagnode*>(list.begin(), list.end()), result);
}

LispStatus CLispImpl::f_vl_catch_all_apply(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const ScopedValue catching(CVyDAPDebugger::catchAllActive, true);
  const LispStatus status = f_apply(result, args, engine);
  if (status == LispStatus::Ok) return status;
  return engine->LISV_newNodeVLError(result, engine->failureMessage(status));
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
