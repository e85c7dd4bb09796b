#pragma once

#include <functional>
#include <optional>

#include "platform/sdk/object.h"

/// The filter list of a selection. Each group is a test that one of the entity's groups of that
/// code must pass: a text is a wildcard pattern, in which case does not count. A group -4 gives the
/// comparison for the next test, or opens or closes an AND, OR, XOR or NOT.
class SelectionFilter {
 public:
  using Test = std::function<bool(const OdDbObject& entity)>;

  /// Empty for a list that is not well formed.
  static std::optional<SelectionFilter> parse(GroupSpan list);

  bool accepts(const OdDbObject& entity) const { return test_(entity); }

 private:
  explicit SelectionFilter(Test test) : test_(std::move(test)) {}

  Test test_;
};
