#pragma once

#include "host/api_modules.h"

class ConsoleDocument;

class ConsoleModules : public virtual CVyModuleAPI {
 public:
  explicit ConsoleModules(ConsoleDocument& document) : document_(document) {}

  HostCode DrxLoad(const CVyString& path) override;
  HostCode DrxUnload(const CVyString& path) override;
  HostCode GetLoadedApps(ModuleKind kind, gxa_resbufW** names) override;
  HostCode CopyArgumentChain(const gxa_resbufW* arguments, gxa_resbufW** copy) override;

 private:
  ConsoleDocument& document_;
};
