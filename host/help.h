#pragma once

#include "platform/os/string.h"

/// The commands of the two help formats, as their viewers number them.
enum class WinHelpCommand {
  Context = 1,
  Quit = 2,
  Contents = 3,
  HelpOnHelp = 4,
  SetContents = 5,
  ContextPopup = 8,
  ForceFile = 9,
  Key = 257,
  Command = 258,
  PartialKey = 261,
  MultiKey = 513,
  SetWindowPosition = 515,
};
enum class HtmlHelpCommand { DisplayTopic = 0, DisplayContents = 1, Context = 15, CloseAll = 18 };

/// Both operations answer whether the viewer did as it was told. A topic may be absent.
class CVyHelpViewer {
 public:
  virtual bool WinHelp(const CVyString& file, WinHelpCommand command, const char16_t* topic) = 0;
  virtual bool HtmlHelp(const CVyString& file, HtmlHelpCommand command, const char16_t* topic) = 0;

 protected:
  ~CVyHelpViewer() = default;
};
