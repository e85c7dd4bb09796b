/*
 * Copies texts into zero-terminated blocks from `odrxAlloc`; when a copy fails, `appendText`
 * answers null but its buffer stays in the chain.
 */
#include "host/api_buffers.h"

#include "platform/sdk/allocator.h"

char16_t* _zq_string_duplicate(WideView text) {
  auto* copy = static_cast<char16_t*>(odrxAlloc((text.size() + 1) * sizeof(char16_t)));
  if (copy) copy[text.copy(copy, text.size())] = 0;
  return copy;
}

gxa_resbufW* HostChain::appendText(WideView text, int type) {
  gxa_resbufW* buffer = append(type);
  if (!buffer) return nullptr;
  buffer->value.text = _zq_string_duplicate(text);
  return buffer->value.text ? buffer : nullptr;
}
