#pragma once

#include <vector>

#include "host/api_modules.h"
#include "host/app_loader.h"
#include "platform/sdk/dynamic_linker.h"

class ConsoleDocument;

/// Loads programs, and the modules that belong to the host rather than to one engine. Such a module
/// has the entry "drx_app_init", which runs for each document that loads it and may answer a
/// negative value to fail, and optionally "drx_app_exit".
class ConsoleApplications final : public CVyAppLoader {
 public:
  ~ConsoleApplications();

  std::optional<CVyAppLoadResult> Load(CVyDocument* document, const CVyString& path) override;
  bool Unload(CVyDocument* document, const CVyString& path) override;

  CVyAppLoadResult::Kind load(ConsoleDocument& document, const CVyString& name, ModuleKind kind);
  /// The document is null when none is open any more.
  bool unload(ConsoleDocument* document, const CVyString& name, ModuleKind kind);
  std::vector<CVyString> paths(ModuleKind kind) const;

 private:
  struct Application {
    ModuleKind kind;
    OdSmartPtr<OdRxModule> module;
    bool operator==(const Application&) const = default;
  };
  std::vector<Application> loaded_;
};
