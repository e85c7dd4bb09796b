// What drawing objects are made of: lists of values, each under a group code.
#pragma once

#include <concepts>
#include <span>

#include "platform/sdk/group_codes.h"
#include "platform/sdk/resbuf.h"

class OdDbDatabase;
class OdDbObject;

/// Names one object of one database. It is a plain number, never given out twice in a process, so
/// it is safe to keep one, and to open whatever number comes from outside.
class OdDbObjectId {
 public:
  OdDbObjectId() = default;
  explicit OdDbObjectId(std::uint64_t value) : value_(value) {}

  std::uint64_t value() const { return value_; }
  bool isNull() const { return value_ == 0; }
  auto operator<=>(const OdDbObjectId&) const = default;

  /// Null once the database is gone.
  OdDbDatabase* database() const;
  /// Null as well for an erased object, unless that is asked for.
  OdDbObject* openObject(bool openErased = false) const;

 private:
  std::uint64_t value_ = 0;
};

struct Group {
  using Bytes = OdResBuf::Bytes;
  using Value = std::variant<std::int64_t, double, Point, CVyString, OdDbObjectId, Bytes>;

  Group(int code, Value value) : code(std::int16_t(code)), value(std::move(value)) {}
  /// A template, so that a plain 0 does not pass for a null text.
  Group(int code, std::same_as<const char16_t*> auto text) : Group(code, Value(CVyString(text))) {}

  // Each gives zero or nothing for a value of another kind.
  int integer() const { return int(as<std::int64_t>()); }
  std::int64_t wideInteger() const { return as<std::int64_t>(); }
  double real() const { return as<double>() + double(as<std::int64_t>()); }
  const Point& point() const { return as<Point>(); }
  const CVyString& text() const { return as<CVyString>(); }
  OdDbObjectId id() const { return as<OdDbObjectId>(); }
  const Bytes& bytes() const { return as<Bytes>(); }

  bool operator==(const Group& other) const { return code == other.code && value == other.value; }

  std::int16_t code;
  bool flat = false;  // a point that files hold without its Z
  Value value;

 private:
  template <class T>
  const T& as() const {
    static const T nothing{};
    const T* held = std::get_if<T>(&value);
    return held ? *held : nothing;
  }
};

using Groups = std::vector<Group>;
using GroupSpan = std::span<const Group>;

/// The first group with a code, or null.
inline const Group* findGroup(GroupSpan groups, int code) {
  for (const Group& group : groups) {
    if (group.code == code) return &group;
  }
  return nullptr;
}

/// The same, with a group that holds nothing in place of null.
inline const Group& groupOf(GroupSpan groups, int code) {
  static const Group nothing(GroupCode::Comment, 0);
  const Group* found = findGroup(groups, code);
  return found ? *found : nothing;
}

/// How many groups at the start belong to blocks in braces, which files put before the owner.
inline std::size_t leadingBlocks(GroupSpan groups) {
  std::size_t length = 0;
  bool inside = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code == GroupCode::Control)
      inside = groups[i].text() != u"}";
    else if (!inside)
      break;
    if (!inside) length = i + 1;
  }
  return length;
}
