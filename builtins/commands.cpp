// Running the host's commands, its application modules and other programs.

#include <QFileInfo>
#include <QProcess>

#include "builtins/builtin.h"

namespace {

/// What `startapp` gives for a program that has started: programs take anything above 32 for that.
constexpr std::int32_t kProgramStarted = 33;

LispStatus actdelcmd(tagnode** result, const tagnode* name, bool active, CVyLISPImpl& engine) {
  return answer(result, engine, engine.GetKernel()->SetCommandActive(text(name), active));
}

/// The path of a module when the operation on it succeeds, and otherwise nil.
LispStatus onModule(tagnode** result, const tagnode* path, CVyLISPImpl& engine, auto succeeds) {
  if (!isString(path)) return LispStatus::InvalidParameter;
  return succeeds(text(path)) ? answer(result, engine, text(path)) : answerNil(result, engine);
}

std::optional<EntityName> lastEntity(CVyLISPImpl& engine) {
  EntityName last;
  return api(engine).EntLast(last) == HostCode::Ok ? std::optional(last) : std::nullopt;
}

}  // namespace

LispStatus CLispImpl::f_command(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  HostChain tokens(api(*engine));
  VY_TRY(engine->LIAF_convLispPar2Resbuf(args, tokens));
  const HostCode code = api(*engine).Command(tokens);
  if (code == HostCode::Cancelled && tokens) return LispStatus::UserBreak;
  if (code != HostCode::Ok && code != HostCode::NoResult && code != HostCode::Cancelled) {
    return LispStatus::GeneralError;
  }
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_bpoly(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isNil(args)) return answerNil(result, *engine);
  Point inside;
  VY_TRY(engine->LIAF_getPkt(args, inside));
  ListBuilder tokens(*engine);
  VY_TRY(answer(tokens.next(), *engine, u"_BPOLY"));
  VY_TRY(tokens.appendCopy(args));
  VY_TRY(answer(tokens.next(), *engine, u""));

  const std::optional<EntityName> before = lastEntity(*engine);
  VY_TRY(f_command(Chain(*engine).out(), tokens.first(), engine));
  const std::optional<EntityName> after = lastEntity(*engine);
  return answer(result, *engine, after == before ? std::nullopt : after);
}

LispStatus CLispImpl::f_actcmd(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return actdelcmd(result, args, true, *engine);
}

LispStatus CLispImpl::f_delcmd(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return actdelcmd(result, args, false, *engine);
}

LispStatus CLispImpl::f_getcname(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  CVyString name;
  return answerOrNil(result, *engine, api(*engine).GetCName(text(args), name), name);
}

LispStatus CLispImpl::f_initdia(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  api(*engine).InitDia(integerOr(args, 1));
  return engine->LISV_newNodeNichts(result);
}

LispStatus CLispImpl::f_startapp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const QString program = toQString(text(args));
  const QString file = args->cdr ? toQString(text(args->cdr)) : QString();
  // Blanks and quote marks make the words. No shell sees them. A program whose path has blanks
  // in it is taken whole.
  QStringList words = QProcess::splitCommand(file);
  if (QFileInfo(program).isExecutable() && !QFileInfo(program).isDir()) {
    words.prepend(program);
  } else {
    words = QProcess::splitCommand(program + ' ' + file);
  }
  const bool started = !program.isEmpty() && !words.isEmpty() &&
                       QProcess::startDetached(words.first(), words.mid(1));
  return started ? answer(result, *engine, kProgramStarted) : answerNil(result, *engine);
}

LispStatus CLispImpl::f_arxload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return onModule(result, args, *engine, [&](WideView path) {
    using enum CVyAppLoadResult::Kind;
    const auto load = GetVySystemServices()->GetAppLoader()->Load(api(*engine).GetDocument(), path);
    return load && load->GetKind() != NotFound && load->GetKind() != LoadError;
  });
}

LispStatus CLispImpl::f_arxunload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return onModule(result, args, *engine, [&](WideView path) {
    return GetVySystemServices()->GetAppLoader()->Unload(api(*engine).GetDocument(), path);
  });
}

LispStatus CLispImpl::f_drxload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return onModule(result, args, *engine,
                  [&](WideView path) { return api(*engine).DrxLoad(path) == HostCode::Ok; });
}

LispStatus CLispImpl::f_drxunload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return onModule(result, args, *engine,
                  [&](WideView path) { return api(*engine).DrxUnload(path) == HostCode::Ok; });
}
