#include "console/applications.h"

#include "console/host.h"
#include "host/add_on_interface.h"

namespace {

using Outcome = CVyAppLoadResult::Kind;

/// Empty when the module has no such entry.
std::optional<int> runEntry(const OdRxModule& module, const char* name, ConsoleDocument* document) {
  const auto entry = module.entry<int()>(name);
  if (!entry) return std::nullopt;
  const ModuleCaller caller(document ? &document->engine() : nullptr, document);
  return entry();
}

}  // namespace

ConsoleApplications::~ConsoleApplications() {
  while (!loaded_.empty()) unload(nullptr, loaded_[0].module->moduleName(), loaded_[0].kind);
}

std::optional<CVyAppLoadResult> ConsoleApplications::Load(CVyDocument* document,
                                                          const CVyString& path) {
  if (!document) return std::nullopt;
  auto& target = static_cast<ConsoleDocument&>(*document);
  const QString suffix = QFileInfo(path.qt()).suffix().toLower();
  if (suffix.isEmpty() || suffix == kModuleSuffix) return load(target, path, ModuleKind::Arx);
  if (target.host().FindFile(path, nullptr).empty()) return Outcome::NotFound;
  return target.load(path) ? Outcome::Loaded : Outcome::LoadError;
}

bool ConsoleApplications::Unload(CVyDocument* document, const CVyString& path) {
  return unload(static_cast<ConsoleDocument*>(document), path, ModuleKind::Arx);
}

Outcome ConsoleApplications::load(ConsoleDocument& document, const CVyString& name,
                                  ModuleKind kind) {
  ConsoleHost& host = document.host();
  const bool hasSuffix = !QFileInfo(name.qt()).suffix().isEmpty();
  const CVyString path =
      host.FindFile(hasSuffix ? name.qt() : QString(name.qt() + '.' + kModuleSuffix), nullptr);
  if (path.empty()) return Outcome::NotFound;
  if (!host.settings().IsLoadAllowed(path)) return Outcome::LoadError;

  const Application application{kind, odrxDynamicLinker()->loadModule(path)};
  if (!application.module ||
      runEntry(*application.module, "drx_app_init", &document).value_or(-1) < 0) {
    return Outcome::LoadError;
  }
  if (std::ranges::count(loaded_, application) == 0) loaded_.push_back(application);
  return Outcome::Loaded;
}

bool ConsoleApplications::unload(ConsoleDocument* document, const CVyString& name,
                                 ModuleKind kind) {
  const auto found = std::ranges::find_if(loaded_, [&](const Application& application) {
    return application.kind == kind &&
           moduleKey(application.module->moduleName()) == moduleKey(name);
  });
  if (found == loaded_.end()) return false;
  const OdSmartPtr<OdRxModule> module = found->module;
  loaded_.erase(found);
  runEntry(*module, "drx_app_exit", document);
  return true;
}

std::vector<CVyString> ConsoleApplications::paths(ModuleKind kind) const {
  std::vector<CVyString> paths;
  for (const Application& application : loaded_) {
    if (application.kind == kind) paths.push_back(application.module->moduleName());
  }
  return paths;
}
