// Loading, listing and calling add-on modules.

#include "engine/add_ons.h"

#include "builtins/builtin.h"

namespace {

/// The path of the module, or after a failure the value of the form for that case.
LispStatus answerPathOr(tagnode** result, CVyLISPImpl& engine, LispStatus status,
                        const CVyString& path, const tagnode* onFailure) {
  if (status == LispStatus::Ok) return answer(result, engine, path);
  if (!onFailure) return status;
  engine.forgetFailure();
  return engine.LISF_CalculateSingle(onFailure, result);
}

LispStatus loadModule(CVyLISPImpl& engine, const CVyString& name, CVyString& path) {
  VY_TRY(engine.addOns().LIAF_makeDLLPath(name, path));
  if (engine.isLoadAllowed(path)) return engine.addOns().LIEF_OpenDll(path);
  engine.failedFile = path;
  return LispStatus::LoadFailed;
}

LispStatus answerResult(tagnode** result, CVyLISPImpl& engine, AddOns::Call& call) {
  Chain value(engine);
  if (call.result) VY_TRY(engine.addOns().valueOf(value.out(), call.result));
  engine.addOns().keepResult(call.result.take());
  return value.finish(result);
}

LispStatus answerModules(tagnode** result, CVyLISPImpl& engine, ModuleKind kind) {
  HostChain names(api(engine));
  if (api(engine).GetLoadedApps(kind, names.out()) != HostCode::Ok) names.reset();
  return answerTexts(result, engine, names.take());
}

}  // namespace

LispStatus CLispImpl::f_xload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!isString(args)) return LispStatus::InvalidParameter;
  CVyString path;
  return answerPathOr(result, *engine, loadModule(*engine, text(args), path), path, args->cdr);
}

LispStatus CLispImpl::f_xunload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!isString(args)) return LispStatus::InvalidParameter;
  CVyString path;
  const LispStatus status = engine->addOns().LIEF_CloseDll(text(args), path);
  return answerPathOr(result, *engine, status, path, args->cdr);
}

LispStatus CLispImpl::f_xfunc(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  AddOns::Call call(*engine, args);
  VY_TRY(engine->addOns().run(engine->activeCall()->function, call));
  return answerResult(result, *engine, call);
}

LispStatus CLispImpl::f_drxfunc(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  AddOns::Call call(*engine, args);
  VY_TRY(engine->addOns().run(engine->activeCall()->function, call));
  api(*engine).Redraw({}, 0);
  if (call.answer == GXA_CANCELLED) return LispStatus::UserBreak;
  return answerResult(result, *engine, call);
}

LispStatus CLispImpl::f_arx(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerModules(result, *engine, ModuleKind::Arx);
}

LispStatus CLispImpl::f_drx(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerModules(result, *engine, ModuleKind::Drx);
}

LispStatus CLispImpl::f_gxa(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerModules(result, *engine, ModuleKind::Gxa);
}
