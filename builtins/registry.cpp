// The registry and the environment.

#include <QDir>

#include "builtins/builtin.h"

namespace {

CVyString firstOf(const CVyFilePaths::Folders& folders) {
  return folders.empty() ? CVyString() : folders.front();
}

/// The host's folders, under the names by which programs know them.
std::array<std::pair<WideView, CVyString>, 11> LIEF_VTWT_GetVortPath() {
  CVyFilePaths& paths = *GetVySystemServices()->GetFilePaths();
  const CVyString program = paths.applicationDirPath();
  const QString menu = paths.GetMenuFile().qt();
  return {{
      {u"CADSYS", program},
      {u"CADCFG", firstOf(paths.GetSupportPaths())},
      {u"CADFONT", firstOf(paths.GetFontPaths())},
      {u"CADMNU",
       menu.isEmpty() ? menu : QString(QFileInfo(menu).absolutePath() + '/').replace("//", "/")},
      {u"CADSUP", firstOf(paths.GetSearchFolders())},
      {u"CADTMP", paths.GetTempFolder()},
      {u"CADHLP", paths.GetHelpFile()},
      {u"CADDWG", firstOf(paths.GetLayerStateFolder())},
      {u"CADCMD", program},
      {u"CADDLG", firstOf(paths.GetSearchFolders())},
      {u"CADKEY", QDir(paths.GetAliasFolder().qt()).filePath("alias.xml")},
  }};
}

}  // namespace

LispStatus CLispImpl::f_vl_registry_read(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const HostChain chain(api(*engine), api(*engine).RegistryRead(text(args), textOrNull(args->cdr)));
  if (!chain) return answerNil(result, *engine);
  const int type = chain->value.int16;
  const gxa_resbufW* data = chain->next;
  switch (RegistryType(type)) {
    case RegistryType::Text:
    case RegistryType::Number:
    case RegistryType::BigEndianNumber:
      return data ? engine->LIAF_convResbuf2Lisp(result, *data) : answerNil(result, *engine);
    case RegistryType::ExpandableText:
      return answerPair(result, *engine, type, data ? textOf(*data) : u"");
    case RegistryType::Texts: {
      ListBuilder list(*engine);
      VY_TRY(engine->LIAF_convResbuf2LispPar(list.next(), chain));
      return list.finish(result);
    }
    case RegistryType::None:
    case RegistryType::Binary:
    case RegistryType::LongNumber: return answerList(result, *engine, std::array{type});
    default: return answerNil(result, *engine);
  }
}

LispStatus CLispImpl::f_vl_registry_write(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [key, name, data] = unpack<3>(args);
  const CVyString stored = isInt(data)
                               ? toQString(kRegistryNumberMark) + QString::number(integer(data))
                               : CVyString(textOrNull(data));
  const HostCode code = api(*engine).RegistryWrite(text(key), text(name), stored);
  return data ? answerOrNil(result, *engine, code, data)
              : answerOrNil(result, *engine, code, stored);
}

LispStatus CLispImpl::f_vl_registry_delete(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrNil(result, *engine,
                     api(*engine).RegistryDelete(text(args), textOrNull(args->cdr)), true);
}

LispStatus CLispImpl::f_vl_registry_descendents(tagnode** result, tagnode* args,
                                                CVyLISPImpl* engine) {
  return answerTexts(result, *engine,
                     api(*engine).RegistryDescendents(text(args), isTrue(args->cdr)));
}

LispStatus CLispImpl::f_getenv(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, section, file] = unpack<3>(args);
  if (!name) {
    ListBuilder folders(*engine);
    for (const auto& [key, path] : LIEF_VTWT_GetVortPath()) {
      VY_TRY(answerPair(folders.next(), *engine, key, path));
    }
    return folders.finish(result);
  }
  if (section && !file) return LispStatus::InvalidParameter;
  CVyString value;
  const HostCode code =
      api(*engine).GetEnv(text(name), textOrNull(section), textOrNull(file), value);
  return answerOrNil(result, *engine, code, value);
}

LispStatus CLispImpl::f_setenv(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrNil(result, *engine, api(*engine).SetEnv(text(args), text(args->cdr)), args->cdr);
}
