#pragma once

#include "host/codes.h"

enum class ModuleKind { Gxa = 1, Drx = 258, Arx = 260 };

/// The host's part in modules.
class CVyModuleAPI {
 public:
  virtual HostCode DrxLoad(const CVyString& path) = 0;
  virtual HostCode DrxUnload(const CVyString& path) = 0;
  /// A chain of texts, one for each loaded module of a kind.
  virtual HostCode GetLoadedApps(ModuleKind kind, gxa_resbufW** names) = 0;
  /// A copy of the arguments that one module passes to another.
  virtual HostCode CopyArgumentChain(const gxa_resbufW* arguments, gxa_resbufW** copy) = 0;

 protected:
  ~CVyModuleAPI() = default;
};
