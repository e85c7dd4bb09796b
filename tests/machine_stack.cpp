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

TEST(MachineStack, HasTheFloorThatTheThreadLibraryGivesInEveryThread) {
  measureStackFloor();
  EXPECT_EQ(stackFloor, floorFromTheThreadLibrary()) << "the first thread";
  std::thread([] {
    measureStackFloor();
    EXPECT_EQ(stackFloor, floorFromTheThreadLibrary()) << "another thread";
  }).join();
}

}  // namespace
