#include "builtins/unknown_names.h"

#include <utility>

namespace {

bool registered = false;

}  // namespace

CVyCIPUnknownCommandRecorder* GetUnknownCommandRecorder() {
  static CVyCIPUnknownCommandRecorder recorder;
  CVyCIP* statistics = GetVyCIP();
  if (!statistics) return nullptr;
  if (!std::exchange(registered, true)) statistics->RegisterRecorder(&recorder);
  return &recorder;
}

CVyCIPUnknownCommandRecorder::~CVyCIPUnknownCommandRecorder() {
  if (CVyCIP* statistics = GetVyCIP()) statistics->UnregisterRecorder(this);
  registered = false;
  StopRecording();
}

void CVyCIPUnknownCommandRecorder::unknownCommand(const CVyString& name) {
  CVyCIP* statistics = GetVyCIP();
  if (CVyCIPDataRecorder* data = statistics ? statistics->GetDataRecorder() : nullptr) {
    data->Record(u"Unknown Commands", u"Name", 1, name);
    data->Flush();
  }
}
