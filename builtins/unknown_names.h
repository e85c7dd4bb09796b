#pragma once

#include "engine/vylisp.h"
#include "host/editor.h"
#include "host/statistics.h"

/// Tells the host's usage statistics of the commands and functions that were asked for in vain.
class CVyCIPUnknownCommandRecorder final : public CVyCIPRecorder, public CVyEditorReactor {
 public:
  ~CVyCIPUnknownCommandRecorder() override;

  void StartRecording() override { odedEditor()->addReactor(this); }
  void StopRecording() override { odedEditor()->removeReactor(this); }

  void unknownCommand(const CVyString& name) override;
  void UnknownLISPFunction(const CVyString& name) { unknownCommand(name); }
};
