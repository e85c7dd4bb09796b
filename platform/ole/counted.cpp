#include "platform/ole/counted.h"

int Counted::alive_ = 0;

std::uint32_t Counted::Release() {
  const std::uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}
