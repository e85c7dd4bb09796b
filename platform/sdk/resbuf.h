#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/os/string.h"

template <class T>
using OdSmartPtr = std::shared_ptr<T>;

using Point = std::array<double, 3>;

/// One item of the SDK's chains of typed values.
class OdResBuf {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Name = std::array<std::uint64_t, 2>;
  using Value = std::variant<std::monostate, bool, std::int32_t, double, Point, CVyString, Name,
                             Bytes, OdSmartPtr<OdResBuf>>;

  static OdSmartPtr<OdResBuf> newRb(int type, Value value = {}) {
    return std::make_shared<OdResBuf>(type, std::move(value));
  }

  OdResBuf(int type, Value value) : type_(type), value_(std::move(value)) {}
  OdResBuf(const OdResBuf&) = delete;
  ~OdResBuf() {
    // Item by item: a long chain would overflow the stack if each item destroyed the next.
    while (next_.use_count() == 1) next_ = std::move(next_->next_);
  }

  int restype() const { return type_; }
  const Value& value() const { return value_; }
  const OdSmartPtr<OdResBuf>& next() const { return next_; }

  /// Answers the item given, so that calls can be chained.
  OdResBuf* setNext(OdSmartPtr<OdResBuf> item) { return (next_ = std::move(item)).get(); }

 private:
  int type_;
  Value value_;
  OdSmartPtr<OdResBuf> next_;
};
