#pragma once

#include "platform/os/string.h"

struct CVyMessageBox {
  /// A question has the buttons Yes and No. A box without an icon is announced by a beep.
  enum class Icon { None, Stop, Question, Exclamation, Information };

  Icon icon = Icon::None;
  CVyString title, text;
};

/// Telling a document's user something that must not be missed.
class CVyUserIO {
 public:
  /// Without a window.
  virtual void Alert(const CVyString& text) = 0;
  /// Waits for the user. True when a question was answered with Yes.
  virtual bool Show(const CVyMessageBox& box) = 0;

 protected:
  ~CVyUserIO() = default;
};
