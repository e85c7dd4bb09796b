#pragma once

#include "console/terminal.h"
#include "host/user_io.h"

/// Shows a message box where there is a display, and prints it where there is none.
class ConsoleUserIO final : public CVyUserIO {
 public:
  explicit ConsoleUserIO(Terminal& terminal) : terminal_(terminal) {}

  void Alert(const CVyString& text) override;
  bool Show(const CVyMessageBox& box) override;

 private:
  Terminal& terminal_;
};
