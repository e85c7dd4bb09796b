#pragma once

#include "engine/cell.h"

/// The most characters in one line of input.
inline constexpr std::size_t kLineCapacity = 64'064;

/// Where the reader takes its characters from. Environments form a stack.
struct tagEnvironment {
  enum class Kind {
    Console,  // a request; the user is asked for more when an expression is left open
    Device,   // a file, line by line
    String,   // a text that is simply used up
    Stored,   // the same from a drawing: its strings have no limit, and "t" is the truth value
  };

  Kind kind = Kind::Console;
  CVyString line;
  std::size_t position = 0;
  tagnode* file = nullptr;  // the FILE cell of a device
  tagEnvironment* previous = nullptr;
  bool pastFirstLine = false;
};
