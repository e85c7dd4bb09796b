#pragma once

#include "host/api_variables.h"

class ConsoleDocument;

class ConsoleVariables : public virtual CVyVariableAPI {
 public:
  explicit ConsoleVariables(ConsoleDocument& document) : document_(document) {}

  HostCode GetVar(const CVyString& name, gxa_resbufW** value) override;
  HostCode SetVar(const CVyString& name, const gxa_resbufW& value) override;

  HostCode GetCfg(const CVyString& name, CVyString& value) override;
  HostCode SetCfg(const CVyString& name, const CVyString& value) override;
  HostCode GetIniName(CVyString& path) override;

  HostCode FindFile(const CVyString& name, CVyString& path) override;

 private:
  ConsoleDocument& document_;
};
