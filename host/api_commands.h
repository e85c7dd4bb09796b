#pragma once

#include "host/codes.h"

class CVyCommandAPI {
 public:
  /// Types command names and answers. A command that needs more waits for the next call. No tokens
  /// cancel it, and so does a buffer of type GXA_CANCELLED.
  virtual HostCode Command(const gxa_resbufW* tokens) = 0;
  /// The global name of a command for its local one, and the reverse.
  virtual HostCode GetCName(const CVyString& name, CVyString& otherName) = 0;
  /// Whether the next command should show its dialog although a program runs it.
  virtual void InitDia(int flag) = 0;

 protected:
  ~CVyCommandAPI() = default;
};
