// Tracing, backtraces, and questions about the engine itself.

#include "builtins/builtin.h"

LispStatus CLispImpl::f_trace(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!isSymbol(args)) return answerNil(result, *engine);
  std::erase(engine->tracedSymbols, args->car);
  engine->tracedSymbols.push_back(args->car);
  return answer(result, *engine, args);
}

LispStatus CLispImpl::f_untrace(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!isSymbol(args)) return answerNil(result, *engine);
  std::erase(engine->tracedSymbols, args->car);
  return answer(result, *engine, args);
}

LispStatus CLispImpl::f_settrace(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [options, wait] = unpack<2>(args);
  engine->options = std::uint16_t(integerOr(options, engine->options));
  engine->traceWait = std::uint16_t(integerOr(wait, engine->traceWait));
  return answer(result, *engine, int(engine->options));
}

LispStatus CLispImpl::f_vl_bt(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  VY_TRY(engine->BT_PrintCallStack(integerOr(args, 0)));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_vl_bt_on(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  engine->backtraceOnFailure = true;
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_vl_bt_off(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  engine->backtraceOnFailure = false;
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_ver(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answer(result, *engine, u"Version 8.0");
}

// Cells are counted, so there is no garbage; tidying the symbol index is all there is to do.
LispStatus CLispImpl::f_gc(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  VY_TRY(engine->LISV_Akt_BinBaum());
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_mem(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  VY_TRY(engine->LILI_Say_Statistik2());
  return answerNil(result, *engine);
}
