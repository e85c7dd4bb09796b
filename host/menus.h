#pragma once

#include "host/codes.h"

class CVyMenuManager {
 public:
  virtual HostCode MenuCommand(const CVyString& command, CVyString& reply) = 0;
  virtual bool FindMenuGroup(const CVyString& name) = 0;

 protected:
  ~CVyMenuManager() = default;
};
