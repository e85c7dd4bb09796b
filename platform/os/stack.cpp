#include "platform/os/stack.h"

#include <pthread.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t kReserve = 384 << 10;  // for the host and Qt, called from the deepest frame
constexpr std::size_t kMostUsed = 64 << 20;  // an unlimited stack is no reason to fill the memory

struct Stack {
  std::uintptr_t bottom;
  std::size_t size;
};

/// Whether the pages of [from, to) are all mapped.
bool mapped(std::uintptr_t from, std::uintptr_t to) {
  std::vector<unsigned char> residence((to - from) / sysconf(_SC_PAGESIZE) + 1);
  return mincore(reinterpret_cast<void*>(from), to - from, residence.data()) == 0;
}

/// The stack that the kernel made for the first thread, found without the list of all mappings
/// that the thread library reads for it, at more cost than the rest of a start. The kernel puts the
/// program's name highest on that stack: the mapping must end on the page after it and hold this
/// frame. Its size is the limit for stacks, up to what we use at most, which stays inside the gap
/// that the kernel leaves free below it. Nothing when any of that does not hold.
std::optional<Stack> firstThreadStack() {
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  rlimit limit{};
  if (!name || gettid() != getpid() || getrlimit(RLIMIT_STACK, &limit) != 0) return std::nullopt;
  const std::uintptr_t page = sysconf(_SC_PAGESIZE);
  const auto pageOf = [page](std::uintptr_t address) { return address & ~(page - 1); };
  const std::uintptr_t top =
      pageOf(reinterpret_cast<std::uintptr_t>(name + std::strlen(name)) + sizeof(void*) + page);
  const std::uintptr_t frame = pageOf(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  const std::size_t size = std::min<rlim_t>(limit.rlim_cur, kMostUsed + kReserve);
  if (frame >= top || top - frame > size || !mapped(frame, top) || mapped(top, top + page)) {
    return std::nullopt;
  }
  return Stack{top - size, size};
}

std::optional<Stack> threadStack() {
  if (auto stack = firstThreadStack()) return stack;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return std::nullopt;
  void* bottom = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  return Stack{reinterpret_cast<std::uintptr_t>(bottom), size};
}

}  // namespace

constinit thread_local std::uintptr_t stackFloor = UINTPTR_MAX;

void measureStackFloor() {
  if (stackFloor != UINTPTR_MAX) return;
  const std::optional<Stack> stack = threadStack();
  if (!stack) {
    stackFloor = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - kReserve;
    return;
  }
  const std::size_t usable = std::min(stack->size - std::min(kReserve, stack->size / 2), kMostUsed);
  stackFloor = stack->bottom + stack->size - usable;
}
