// System variables, the host's configuration and the search for files.

#include <QDir>

#include "builtins/builtin.h"
#include "platform/os/own_modules.h"

namespace {

CVyString variableName(const tagnode* cell) {
  return isSymbol(cell) ? symbolName(cell->car) : text(cell);
}

/// The variable that the host's application settings know under another name.
std::optional<CVyString> variableBehind(const CVyString& name) {
  return GetVySystemServices()->GetAppServices()->FindVariable(name);
}

/// Printable ASCII without markup, entities, or spaces that HTML would fold, reads as it stands.
bool isPlain(WideView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u' ' ? i == 0 || text[i - 1] == u' ' : unit < u'!' || unit > u'~') return false;
    if (unit == u'<' || unit == u'&') return false;
  }
  return true;
}

/// The text that a page of HTML shows. Only markup needs the module that lays text out.
CVyString plainText(WideView html) {
  if (isPlain(html)) return CVyString(html);
  using Conversion = void(const QString&, QString&);
  static auto* const convert =
      reinterpret_cast<Conversion*>(ownModuleFunction("vylisp-markup.so", "vylispPlainText"));
  if (!convert) return CVyString(html);
  QString text;
  convert(toQString(html), text);
  return text;
}

/// The result type of a variable; empty when there is none of that name.
std::optional<int> VAR_GetTyp(CVyLISPImpl& engine, const CVyString& name) {
  constexpr int kBoolean = 290;
  CVyDocument* document = api(engine).GetDocument();
  const OdSmartPtr<OdResBuf> value = document ? document->GetSysVar(name) : nullptr;
  if (!value) return std::nullopt;
  return value->restype() == kBoolean ? GXA_SHORT : value->restype();
}

/// Whether a number is too large for an integer variable, and would arrive there as another.
bool overflows(const tagnode* value, int type) {
  if (!isNumber(value) || (type != GXA_SHORT && type != GXA_LONG)) return false;
  const std::optional<std::int32_t> whole = CVyLISPImpl::LIAF_FloattoLong(number(value));
  return !whole || (type == GXA_SHORT && !std::in_range<std::int16_t>(*whole));
}

/// The names of the files that match a pattern, the smallest first.
LispStatus LIAF_FileFind(tagnode** result, CVyLISPImpl& engine, const QString& pattern) {
  if (pattern.isEmpty()) return answerNil(result, engine);
  const QFileInfo parts(pattern);
  const QStringList names = parts.dir().entryList(
      {parts.fileName().isEmpty() ? "*" : parts.fileName()},
      QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Size | QDir::Reversed);
  return answerList(result, engine, std::vector<CVyString>(names.begin(), names.end()));
}

}  // namespace

LispStatus CLispImpl::f_getvar(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const CVyString name = variableName(args);
  HostChain value(api(*engine));
  HostCode code = api(*engine).GetVar(name, value.out());
  if (const auto other = code == HostCode::Ok ? std::nullopt : variableBehind(name)) {
    code = api(*engine).GetVar(*other, value.out());
    if (code == HostCode::Ok && value->type == GXA_TEXT &&
        equalsIgnoringCase(*other, u"LASTPROMPT")) {
      return answer(result, *engine, plainText(textOf(*value)));
    }
  }
  if (code == HostCode::Ok) return engine->LIAF_convResbuf2Lisp(result, *value);
  const LispStatus status = engine->LIAF_transGXAStatusAllg(result, code);
  return status == LispStatus::UnknownVariable ? answerNil(result, *engine) : status;
}

LispStatus CLispImpl::f_setvar(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* value = args->cdr;
  CVyString name = upperCased(variableName(args));
  std::optional<int> type = VAR_GetTyp(*engine, name);
  if (const auto other = type ? std::nullopt : variableBehind(name)) {
    type = VAR_GetTyp(*engine, *other);
    if (type) name = *other;
  }
  if (type && overflows(value, *type)) return answerNil(result, *engine);
  if (firstElement(value) && !engine->LIIS_isPunkt(value)) return LispStatus::InvalidParameter;

  HostChain buffer(api(*engine));
  if (!buffer.append(GXA_NONE)) return LispStatus::NoHostMemory;
  VY_TRY(type ? engine->LIAF_convLisp2Resbuf(value, *buffer, *type)
              : engine->LIAF_convLisp2Resbuf2(value, *buffer));
  const HostCode code = api(*engine).SetVar(name, *buffer);
  const LispStatus status = answerOrTranslate(result, *engine, code, value);
  if (status != LispStatus::OutOfRange) VY_TRY(status);
  return api(*engine).RelRb(buffer.take()) == HostCode::Ok ? LispStatus::Ok
                                                           : LispStatus::NoHostMemory;
}

LispStatus CLispImpl::f_getcfg(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  CVyString value;
  return answerOrNil(result, *engine, api(*engine).GetCfg(text(args), value), value);
}

LispStatus CLispImpl::f_setcfg(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const WideView value = text(args->cdr);
  return answerOrNil(result, *engine, api(*engine).SetCfg(text(args), value), value);
}

LispStatus CLispImpl::f_getininame(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  CVyString path;
  return answerOrTranslate(result, *engine, api(*engine).GetIniName(path), path);
}

LispStatus CLispImpl::f_findfile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (args->cdr) return LIAF_FileFind(result, *engine, toQString(text(args)));
  CVyString path;
  const HostCode code = api(*engine).FindFile(text(args), path);
  if (code == HostCode::Ok && path.empty()) return answerNil(result, *engine);
  return answerOrTranslate(result, *engine, code, path);
}
