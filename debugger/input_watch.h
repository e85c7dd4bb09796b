#pragma once

#include "host/editor.h"
#include "host/services.h"

/// Brings the host's window in front of the editor's when a program being debugged asks for input.
class CVyInputWatch final : public CVyInputContextReactor {
 public:
  /// Watches the active document.
  void Attach();
  void Detach();

  void OnBeginInput(InputRequest) override;

 private:
  CVyDocument* document_ = nullptr;  // which may have been closed since
};
