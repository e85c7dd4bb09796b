// Lets recursive code stop before the machine stack of its thread runs out.
#pragma once

#include <cstdint>

/// The lowest address this thread may recurse to; the highest possible one until it is measured.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local std::uintptr_t stackFloor;

void measureStackFloor();

inline bool stackIsLow() {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (here > stackFloor) [[likely]] {
    return false;
  }
  measureStackFloor();
  return here <= stackFloor;
}
