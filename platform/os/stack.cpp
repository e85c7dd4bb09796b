#include "platform/os/stack.h"

#include <pthread.h>

#include <algorithm>

namespace {

constexpr std::size_t kReserve = 384 << 10;  // for the host and Qt, called from the deepest frame
constexpr std::size_t kMostUsed = 64 << 20;  // an unlimited stack is no reason to fill the memory

}  // namespace

constinit thread_local std::uintptr_t stackFloor = UINTPTR_MAX;

void measureStackFloor() {
  if (stackFloor != UINTPTR_MAX) return;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
    stackFloor = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - kReserve;
    return;
  }
  void* bottom = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  const std::size_t usable = std::min(size - std::min(kReserve, size / 2), kMostUsed);
  stackFloor = reinterpret_cast<std::uintptr_t>(bottom) + size - usable;
}
