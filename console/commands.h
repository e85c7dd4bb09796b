// The console's own commands.
#pragma once

#include <functional>

#include "console/question.h"

class ConsoleDocument;

/// What a command does next: it asks, and goes on with the answer. So a command can wait between
/// two calls of a program without holding a stack. A step fails by throwing `OdError`.
struct Step {
  Question question;
  std::function<Step(const Answer&)> proceed;  // empty once the command has ended
};

/// Gives the first step.
using ConsoleCommand = Step (*)(ConsoleDocument&);

/// By its name in upper case; null for any other text.
ConsoleCommand findConsoleCommand(WideView name);
