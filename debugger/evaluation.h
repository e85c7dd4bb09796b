// What a client may have the main thread do. These are called on the protocol's thread, and wait.
#pragma once

#include <optional>
#include <string>

struct Evaluation {
  std::string result;  // or why the text cannot be read
  std::string type = "string";
  bool unreadable = false;
};

/// Evaluates a list or a variable, which the host's console does not get to see. The text is all
/// that is read: one that is left open or cannot be read is not evaluated at all. Nothing for
/// other texts.
std::optional<Evaluation> Evaluate(const std::string& expression);

/// The value of the variable that a text names; nothing when there is none. Main thread only.
std::optional<Evaluation> LookUp(const std::string& name);

enum class LoadStatus { Loaded, LoadError, Busy, NotFound };

struct LoadOutcome {
  LoadStatus status;
  std::string printed;
};

/// A stopped engine is `Busy`.
LoadOutcome LoadLispFile(const std::string& path);
