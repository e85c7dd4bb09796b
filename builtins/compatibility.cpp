// Builtins that do nothing, and exist so that programs which call them go on running.

#include "builtins/builtin.h"

LispStatus CLispImpl::f_vl_init(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_vl_doc_export(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answer(result, *engine, true);
}

LispStatus CLispImpl::f_ausgeben(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, args);
}

LispStatus CLispImpl::f_alloc(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answer(result, *engine, 0);
}
