#pragma once

#include <chrono>

/// Sounds a tone where the process's terminal has a speaker, and rings its bell elsewhere. False
/// when the process has no terminal.
bool Beep(int hertz, std::chrono::milliseconds duration);
