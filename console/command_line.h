#pragma once

#include "console/host.h"

/// Runs one line as if it were typed at the prompt: LISP when it starts with "(" or "!", a command
/// otherwise, which goes on to ask for the answers that the line lacks. True on success.
bool runLine(ConsoleHost& host, const CVyString& line);

/// Loads a program. True on success.
bool runFile(ConsoleHost& host, const CVyString& path);

/// Reads and runs lines until the input ends or the user quits.
void runPrompt(ConsoleHost& host);
