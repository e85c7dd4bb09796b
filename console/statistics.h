#pragma once

#include <map>

#include "host/statistics.h"

/// Usage statistics that stay in memory: nothing is stored or sent anywhere.
class ConsoleStatistics final : public CVyCIP, private CVyCIPDataRecorder {
 public:
  /// A recorder registers once in a process, so the service outlives every host.
  static ConsoleStatistics& instance() {
    static ConsoleStatistics statistics;
    return statistics;
  }

  bool recording = true;
  std::map<CVyString, int> counts;  // by "category/key/value"

  void RegisterRecorder(CVyCIPRecorder* recorder) override { recorder->StartRecording(); }
  void UnregisterRecorder(CVyCIPRecorder* recorder) override { recorder->StopRecording(); }
  CVyCIPDataRecorder* GetDataRecorder() override { return recording ? this : nullptr; }

 private:
  void Record(WideView category, WideView key, int count, const CVyString& value) override {
    counts[CVyString(category) + u'/' + CVyString(key) + u'/' + value] += count;
  }
  void Flush() override {}
};
