// The allocator of memory that changes hands between the engine and the host.
#pragma once

#include <cstdlib>

inline void* odrxAlloc(std::size_t bytes) { return std::malloc(bytes); }
inline void odrxFree(void* block) { std::free(block); }
