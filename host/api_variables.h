#pragma once

#include "host/codes.h"

/// System variables. Their names compare without case.
class CVyVariableAPI {
 public:
  /// Gives one buffer, whose type is the variable's.
  virtual HostCode GetVar(const CVyString& name, gxa_resbufW** value) = 0;
  virtual HostCode SetVar(const CVyString& name, const gxa_resbufW& value) = 0;

 protected:
  ~CVyVariableAPI() = default;
};
