// For the builtins that exchange association lists of group codes with the host.
#pragma once

#include "builtins/builtin.h"

/// The association list of a chain that the host gave, and gets back; nil for none.
inline LispStatus answerDataList(tagnode** result, CVyLISPImpl& engine, gxa_resbufW* buffers) {
  return engine.LIAF_convResbuf2LListe(result, HostChain(api(engine), buffers));
}

/// The chain of an association list. No list, or nil, leaves it empty.
inline LispStatus readDataList(CVyLISPImpl& engine, const tagnode* list, HostChain& data) {
  if (isTrue(list) && list->type != Node_Type::LIST) return LispStatus::InvalidParameter;
  return engine.LIAF_convLListe2Resbuf(firstElement(list), data);
}
