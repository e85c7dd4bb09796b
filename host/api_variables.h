#pragma once

#include "host/codes.h"

/// System variables, whose names compare without case, the configuration and the search path.
class CVyVariableAPI {
 public:
  /// Gives one buffer, whose type is the variable's.
  virtual HostCode GetVar(const CVyString& name, gxa_resbufW** value) = 0;
  virtual HostCode SetVar(const CVyString& name, const gxa_resbufW& value) = 0;

  virtual HostCode GetCfg(const CVyString& name, CVyString& value) = 0;
  virtual HostCode SetCfg(const CVyString& name, const CVyString& value) = 0;
  /// The file that holds the configuration.
  virtual HostCode GetIniName(CVyString& path) = 0;

  virtual HostCode FindFile(const CVyString& name, CVyString& path) = 0;

 protected:
  ~CVyVariableAPI() = default;
};
