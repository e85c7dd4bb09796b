// The small builtins that come with the bridge: the product's key and the room for extended data.

#include "builtins/builtin.h"

LispStatus CLispImpl::f_vlax_product_key(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  CVyResources& resources = *GetVySystemServices()->GetResources();
  return answer(result, *engine,
                u"\\HKEY_CURRENT_USER\\SOFTWARE\\" + resources.GetRegistryCompanyKey() + u'\\' +
                    resources.GetRegistryProductKey());
}

// The room of an entity without extended data, whatever this one has.
LispStatus CLispImpl::f_xdroom(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  constexpr int kRoom = 16'383;
  return answer(result, *engine, kRoom);
}

// Takes (-3 ("APPLICATION" ...) ...), or the same without its key.
LispStatus CLispImpl::f_xdsize(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* first = firstElement(args);
  const bool hasKey = integerOr(first, 0) == GroupCode::ExtendedData;
  if (!hasKey && !isString(firstElement(first))) return LispStatus::InvalidParameter;
  HostChain data(api(*engine));
  VY_TRY(engine->LIAF_convLListe2Resbuf(hasKey ? args : first, data));
  std::int32_t size = 0;
  return answerOrNil(result, *engine, api(*engine).XdSize(data, size), size);
}
