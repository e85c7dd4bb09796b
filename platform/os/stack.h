// Lets recursive code stop before the machine stack of its thread runs out.
#pragma once

#include <cstdint>

/// The lowest address this thread may recurse to; the highest possible one until it is measured.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local std::uintptr_t stackFloor;

void measureStackFloor();

/// The quick half of the test, which is also true while the floor is not measured.
inline bool stackMayBeLow() {
  return reinterpret_cast<std::uintptr_t>(__builtin_dwarf_cfa()) <= stackFloor;
}

inline bool stackIsLow() {
  if (stackMayBeLow()) [[unlikely]] {
    measureStackFloor();
    return stackMayBeLow();
  }
  return false;
}
