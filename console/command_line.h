#pragma once

#include "console/host.h"

/// Runs one line as if it were typed at the prompt: LISP when it starts with "(" or "!", a command
/// otherwise. True on success.
bool runLine(ConsoleHost& host, const CVyString& line);

/// Reads and runs lines until the input ends.
void runPrompt(ConsoleHost& host);
