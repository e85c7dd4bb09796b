// What a client may have the main thread do. These are called on the protocol's thread, and wait.
#pragma once

#include <optional>
#include <string>

/// Evaluates a list or a variable, which the host's console does not get to see. Answers what was
/// printed, a line end and the value; nothing for any other text.
std::optional<std::string> Evaluate(const std::string& expression);

enum class LoadStatus { Loaded, LoadError, Busy, NotFound };

struct LoadOutcome {
  LoadStatus status;
  std::string printed;
};

/// A stopped engine is `Busy`.
LoadOutcome LoadLispFile(const std::string& path);
