// The host's usage statistics.
#pragma once

#include "platform/os/string.h"

/// A source of statistics, which the host switches on and off.
class CVyCIPRecorder {
 public:
  virtual void StartRecording() = 0;
  virtual void StopRecording() = 0;

 protected:
  ~CVyCIPRecorder() = default;
};

class CVyCIPDataRecorder {
 public:
  virtual void Record(WideView category, WideView key, int count, const CVyString& value) = 0;
  virtual void Flush() = 0;

 protected:
  ~CVyCIPDataRecorder() = default;
};

class CVyCIP {
 public:
  virtual void RegisterRecorder(CVyCIPRecorder* recorder) = 0;
  virtual void UnregisterRecorder(CVyCIPRecorder* recorder) = 0;
  /// Null while recording is off.
  virtual CVyCIPDataRecorder* GetDataRecorder() = 0;

 protected:
  ~CVyCIP() = default;
};

/// The process's one service; null when the host has none.
CVyCIP* GetVyCIP();
