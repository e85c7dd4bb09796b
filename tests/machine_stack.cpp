// How deep a thread may recurse.

#include <gmock/gmock.h>
#include <pthread.h>

#include <thread>

#include "platform/os/stack.h"

namespace {

/// The floor as it follows from what the thread library tells of the stack.
std::uintptr_t floorFromTheThreadLibrary() {
  pthread_attr_t attributes;
  EXPECT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
  void* bottom = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  const std::size_t usable =
      std::min(size - std::min<std::size_t>(384 << 10, size / 2), std::size_t(64 << 20));
  return reinterpret_cast<std::uintptr_t>(bottom) + size - usable;
}

// The first thread's stack is found in another way, which may count the pages above the start of
// the program too, for a stack that is larger than what we use at most: never less.
TEST(MachineStack, LeavesTheReserveOfTheStackThatTheThreadLibraryTellsOf) {
  measureStackFloor();
  const std::uintptr_t expected = floorFromTheThreadLibrary();
  EXPECT_GE(stackFloor, expected) << "the first thread";
  EXPECT_LT(stackFloor - expected, std::uintptr_t(1 << 20)) << "the first thread";
  std::thread([] {
    measureStackFloor();
    EXPECT_EQ(stackFloor, floorFromTheThreadLibrary()) << "another thread";
  }).join();
}

}  // namespace
