#pragma once

#include "host/api_input.h"

class ConsoleDocument;

class ConsoleInput : public virtual CVyInputAPI, private CVyCommandLine {
 public:
  explicit ConsoleInput(ConsoleDocument& document) : document_(document) {}

  CVyCommandLine* GetCommandLine() override { return this; }
  HostCode GetInput(CVyString& keyword) override;

 private:
  HostCode Read(const CVyString& prompt, CVyString& line) override;

  ConsoleDocument& document_;
  CVyString keyword_;
};
