#pragma once

#include "builtins/builtin.h"

/// An argument that may be a point, for the host operations that take null in place of one.
class OptionalPoint {
 public:
  explicit OptionalPoint(const tagnode* cell)
      : present_(CVyLISPImpl::LIAF_getPkt(cell, point_) == LispStatus::Ok) {}

  operator const Point*() const { return present_ ? &point_ : nullptr; }

 private:
  Point point_{};
  bool present_;
};
