#pragma once

#include "host/codes.h"

class CVyCommandLine {
 public:
  /// Shows the HTML-encoded prompt and reads one line, blanks included.
  virtual HostCode Read(const CVyString& prompt, CVyString& line) = 0;

 protected:
  ~CVyCommandLine() = default;
};

/// Asking the user.
class CVyInputAPI {
 public:
  virtual CVyCommandLine* GetCommandLine() = 0;
  /// The keyword behind the last answer of `HostCode::Keyword`.
  virtual HostCode GetInput(CVyString& keyword) = 0;

 protected:
  ~CVyInputAPI() = default;
};
