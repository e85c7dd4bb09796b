#pragma once

#include <functional>

#include "platform/os/string.h"

/// Makes a sink the console hook, from `Start` until it is stopped or destroyed. Sinks nest: when
/// one stops, the one started before it is the hook again.
class CVyDebugOutput {
 public:
  /// Answers whether it has consumed the text. It runs under the hook's lock, and must not print.
  using Sink = std::function<bool(const CVyString&)>;

  CVyDebugOutput(Sink sink, bool start) : sink_(std::move(sink)) {
    if (start) Start();
  }
  CVyDebugOutput(const CVyDebugOutput&) = delete;
  ~CVyDebugOutput() { Stop(); }

  void Start();
  void Stop();

 private:
  Sink sink_;
};
