// Asking the user for points, numbers, texts and files.

#include "builtins/points.h"

namespace {

/// For a request with an optional base point and a prompt. What is no point stands for the prompt.
template <class Value>
LispStatus askFromBase(tagnode** result, CVyLISPImpl& engine, const tagnode* first,
                       const tagnode* second,
                       HostCode (CVyInputAPI::*request)(const Point*, const char16_t*, Value&)) {
  const OptionalPoint base(first);
  Value value{};
  return answerOrTranslate(result, engine,
                           (api(engine).*request)(base, textOrNull(base ? second : first), value),
                           value);
}

}  // namespace

LispStatus CLispImpl::f_initget(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  auto [flags, keywords] = unpack<2>(args);
  if (isString(flags)) std::swap(flags, keywords);
  if (isString(flags) || isInt(keywords)) return LispStatus::InvalidParameter;
  return engine->LIAF_transGXAStatusAllg(
      result, api(*engine).InitGet(std::uint16_t(integerOr(flags, 0)), textOrNull(keywords)));
}

LispStatus CLispImpl::f_getpoint(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  auto [first, second, surplus] = unpack<3>(args);
  if (surplus) return LispStatus::TooManyParameters;
  if (second && isString(first)) std::swap(first, second);
  if (second && !isString(second)) return LispStatus::InvalidParameter;
  return askFromBase(result, *engine, first, second, &CVyInputAPI::GetPoint);
}

LispStatus CLispImpl::f_getcorner(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Point base, corner;
  VY_TRY(engine->LIAF_getPkt(args, base));
  return answerOrTranslate(result, *engine,
                           api(*engine).GetCorner(base, textOrNull(args->cdr), corner), corner);
}

LispStatus CLispImpl::f_getdist(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode *base = nullptr, *prompt = nullptr;
  for (const tagnode* argument : chain(args)) {
    if (isNil(argument) && !argument->cdr) return LispStatus::InvalidParameter;
    (isString(argument) ? prompt : base) = argument;
  }
  double distance;
  return answerOrTranslate(result, *engine,
                           api(*engine).GetDist(OptionalPoint(base), textOrNull(prompt), distance),
                           distance);
}

LispStatus CLispImpl::f_getangle(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [first, second] = unpack<2>(args);
  return askFromBase(result, *engine, first, second, &CVyInputAPI::GetAngle);
}

LispStatus CLispImpl::f_getorient(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [first, second] = unpack<2>(args);
  return askFromBase(result, *engine, first, second, &CVyInputAPI::GetOrient);
}

LispStatus CLispImpl::f_getint(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  std::int32_t value;
  return answerOrTranslate(result, *engine, api(*engine).GetInt(textOrNull(args), value), value);
}

LispStatus CLispImpl::f_getreal(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  double value;
  return answerOrTranslate(result, *engine, api(*engine).GetReal(textOrNull(args), value), value);
}

LispStatus CLispImpl::f_getstring(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  auto [flag, prompt] = unpack<2>(args);
  if (isString(flag)) std::swap(flag, prompt);
  const bool allowBlanks = isTrue(flag) && !isString(flag);
  CVyString line;
  return answerOrTranslate(result, *engine,
                           api(*engine).GetString(allowBlanks, textOrNull(prompt), line), line);
}

LispStatus CLispImpl::f_getkword(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  CVyString keyword;
  const HostCode code = api(*engine).GetKword(textOrNull(args), keyword);
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  return engine->LISV_newNodeWStr(result, keyword);
}

LispStatus CLispImpl::f_grread(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [track, flags, cursor] = unpack<3>(args);
  int kind = integerOr(cursor, 0);
  HostChain value(api(*engine));
  const HostCode code = api(*engine).GrRead(integerOr(flags, 0), kind, value.out(), isTrue(track));
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  ListBuilder event(*engine);
  VY_TRY(answer(event.next(), *engine, kind));
  VY_TRY(engine->LIAF_convResbuf2LispPar(event.next(), value));
  return event.finish(result);
}

LispStatus CLispImpl::f_getfiled(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [title, proposal, extension, flagsCell] = unpack<4>(args);
  const auto flags = std::uint16_t(integer(flagsCell));
  CVyString path;
  if (flags & FileRequest::Folder) {
    path = api(*engine).GetExistingDirectory(text(title), text(proposal));
    return path.empty() ? answerNil(result, *engine) : answer(result, *engine, path);
  }
  const HostCode code =
      api(*engine).GetFileD(text(title), text(proposal), text(extension), flags, path);
  if (code == HostCode::Cancelled || (code == HostCode::Ok && path.empty())) {
    return answerNil(result, *engine);
  }
  if (code == HostCode::Ok && (flags & FileRequest::SeveralFiles)) {
    const QStringList paths = path.qt().split(';');
    return answerList(result, *engine, std::vector<CVyString>(paths.begin(), paths.end()));
  }
  return answerOrTranslate(result, *engine, code, path);
}
