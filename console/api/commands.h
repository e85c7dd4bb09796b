#pragma once

#include "host/api_commands.h"

class ConsoleDocument;

class ConsoleCommands : public virtual CVyCommandAPI {
 public:
  explicit ConsoleCommands(ConsoleDocument& document) : document_(document) {}

  HostCode Command(const gxa_resbufW* tokens) override;
  HostCode GetCName(const CVyString& name, CVyString& otherName) override;
  /// None of the console's commands has a dialog.
  void InitDia(int) override {}

 private:
  ConsoleDocument& document_;
};
