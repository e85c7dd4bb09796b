// Finding, loading and unloading add-on modules.

#include <QDir>

#include "engine/add_ons.h"
#include "host/gxa.h"
#include "host/services.h"

namespace {

bool isPwEdition() { return GetVySystemServices()->GetResources()->IsPwEdition(); }

}  // namespace

LispStatus AddOns::LIAF_makeDLLPath(const CVyString& name, CVyString& path) {
  const QFileInfo file(name.qt());
  const QString base = file.completeBaseName(), suffix = file.suffix().toLower();
  if (base.isEmpty() || !(suffix.isEmpty() || suffix == kModuleSuffix)) {
    return LispStatus::InvalidModuleName;
  }
  const QString folder = name.qt().chopped(file.fileName().size());
  if (!folder.isEmpty() && file.isFile()) {
    path = file.absoluteFilePath();
    return LispStatus::Ok;
  }
  // Module names ignore case, which the file system may not.
  for (const QString& spelling : {base, base.toLower(), base.toUpper()}) {
    const QString candidate = folder + spelling + '.' + kModuleSuffix;
    if (engine_.LIFI_findfile(candidate, path) == LispStatus::Ok) return LispStatus::Ok;
  }
  return LispStatus::ModuleNotFound;
}

std::shared_ptr<AddOns::Module> AddOns::findModule(const CVyString& name) const {
  for (const auto& module : modules_) {
    if (moduleKey(module->path) == moduleKey(name)) return module;
  }
  return nullptr;
}

LispStatus AddOns::loadCode(Module& module, OdSmartPtr<OdRxModule>& code) {
  code = module.resident;
  if (code) return LispStatus::Ok;
  if (!QFileInfo::exists(module.path.qt())) return LispStatus::ModuleNotFound;
  module.lastLoaded = code = engine_.GetKernel()->LoadModule(module.path);
  return code ? LispStatus::Ok : LispStatus::InvalidModuleName;
}

LispStatus AddOns::initialise(Module& module) {
  OdSmartPtr<OdRxModule> code;
  VY_TRY(loadCode(module, code));
  const auto entry = code->entry<int()>("gxa_app_init");
  if (!entry) return LispStatus::InvalidModuleName;

  const ModuleCaller caller(&engine_, engine_.GetKernel());
  const int answer = entry(), accepted = isPwEdition() ? GXA_ACCEPTED_PW : GXA_ACCEPTED;
  if (answer < accepted - 1) return LispStatus::ModuleCallFailed;
  if (answer == accepted) module.resident = code;
  return LispStatus::Ok;
}

LispStatus AddOns::LIEF_OpenDll(const CVyString& path) {
  if (findModule(path)) return LispStatus::ModuleAlreadyLoaded;
  const auto module = modules_.emplace_back(std::make_shared<Module>(++lastNumber_, path));
  const ScopedValue noCall(call_, nullptr);
  LispStatus status = guarded([&] { return initialise(*module); });
  // A module that has unloaded itself while it started is not loaded, whatever it answers.
  if (status == LispStatus::Ok && std::ranges::find(modules_, module) == modules_.end()) {
    status = LispStatus::InvalidModuleName;
  }
  if (status != LispStatus::Ok) LISV_freeGXADLL(module);
  return status;
}

LispStatus AddOns::LIEF_CloseDll(const CVyString& name, CVyString& path) {
  if (moduleKey(name).empty()) return LispStatus::InvalidModuleName;
  const std::shared_ptr<Module> module = findModule(name);
  if (!module || module->exiting) return LispStatus::ModuleNotFound;
  path = module->path;

  const ScopedValue exiting(module->exiting, true);
  const ScopedValue noCall(call_, nullptr);
  const ModuleCaller caller(&engine_, engine_.GetKernel());
  OdSmartPtr<OdRxModule> code;
  VY_TRY(loadCode(*module, code));
  const auto entry = code->entry<int()>("gxa_app_exit");
  const bool failed = entry && entry() < 0 && !isPwEdition();
  module->resident = nullptr;
  if (failed) return LispStatus::ModuleCallFailed;
  LISV_freeGXADLL(module);
  return LispStatus::Ok;
}

void AddOns::LISV_freeGXADLL(const std::shared_ptr<Module>& module) {
  std::erase(modules_, module);
  removeFunctions(*module);
}

// An exit entry may load further modules. Those are dropped like the ones that fail to unload.
void AddOns::LISV_xunloadAllGXADLL() {
  for (const auto& module : std::vector(modules_)) engine_.LIEF_xunload(module->path.c_str());
  for (const auto& module : std::vector(modules_)) LISV_freeGXADLL(module);
  keepResult(nullptr);
}
