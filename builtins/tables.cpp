// Symbol tables and dictionaries.

#include "builtins/data_lists.h"

namespace {

/// Hands a record to the host, and answers it as it was sent.
LispStatus sendRecord(tagnode** result, CVyLISPImpl& engine, const tagnode* list,
                      HostCode (CVyTableAPI::*operation)(const gxa_resbufW*)) {
  if (isNil(list)) return LispStatus::InvalidParameter;
  HostChain data(api(engine));
  VY_TRY(readDataList(engine, list, data));
  if ((api(engine).*operation)(data) != HostCode::Ok) return answerNil(result, engine);
  return engine.LIAF_convResbuf2LListe(result, data);
}

}  // namespace

LispStatus CLispImpl::f_tblsearch(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [table, name, setNext] = unpack<3>(args);
  return answerDataList(result, *engine,
                        api(*engine).TblSearch(text(table), text(name), isTrue(setNext)));
}

LispStatus CLispImpl::f_tblnext(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerDataList(result, *engine, api(*engine).TblNext(text(args), isTrue(args->cdr)));
}

LispStatus CLispImpl::f_tblobjname(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  EntityName record{};
  const HostCode code = api(*engine).TblObjName(text(args), text(args->cdr), record);
  return answerOrNil(result, *engine, code, record);
}

LispStatus CLispImpl::f_tblmake(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return sendRecord(result, *engine, args, &CVyTableAPI::TblMake);
}

LispStatus CLispImpl::f_tblmod(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return sendRecord(result, *engine, args, &CVyTableAPI::TblMod);
}

LispStatus CLispImpl::f_tbldel(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const WideView name = text(args->cdr);
  return answerOrTranslate(result, *engine, api(*engine).TblDel(text(args), name), name);
}

LispStatus CLispImpl::f_tblrename(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [table, name, newName] = unpack<3>(args);
  const HostCode code = api(*engine).TblRename(text(table), text(name), text(newName));
  return answerOrTranslate(result, *engine, code, text(newName));
}

LispStatus CLispImpl::f_tblpurge(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto flags = std::int16_t(integerOr(args->cdr, 0));
  return answerOrTranslate(result, *engine, api(*engine).TblPurge(text(args), flags), true);
}

LispStatus CLispImpl::f_tblset(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrNil(result, *engine, api(*engine).TblSet(text(args), text(args->cdr)), args->cdr);
}

LispStatus CLispImpl::f_regapp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrTranslate(result, *engine, api(*engine).RegApp(text(args)), text(args));
}

LispStatus CLispImpl::f_snvalid(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const bool allowBar = integerOr(args->cdr, 0) != 0;
  return answer(result, *engine, api(*engine).SnValid(text(args), allowBar) == HostCode::Ok);
}

LispStatus CLispImpl::f_namedobjdict(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  EntityName dictionary{};
  return answerOrNil(result, *engine, api(*engine).NamedObjDict(dictionary), dictionary);
}

LispStatus CLispImpl::f_dictsearch(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [dictionary, key, setNext] = unpack<3>(args);
  return answerDataList(
      result, *engine, api(*engine).DictSearch(entityName(dictionary), text(key), isTrue(setNext)));
}

LispStatus CLispImpl::f_dictnext(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerDataList(result, *engine,
                        api(*engine).DictNext(entityName(args), isTrue(args->cdr)));
}

LispStatus CLispImpl::f_dictadd(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [dictionary, key, object] = unpack<3>(args);
  const HostCode code = api(*engine).DictAdd(entityName(dictionary), text(key), entityName(object));
  return answerOrNil(result, *engine, code, object);
}

LispStatus CLispImpl::f_dictremove(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  EntityName removed{};
  const HostCode code = api(*engine).DictRemove(entityName(args), text(args->cdr), removed);
  return answerOrNil(result, *engine, code, removed);
}

LispStatus CLispImpl::f_dictrename(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [dictionary, key, newKey] = unpack<3>(args);
  const HostCode code = api(*engine).DictRename(entityName(dictionary), text(key), text(newKey));
  return answerOrNil(result, *engine, code, text(newKey));
}
