// The object in which LISP keeps things in a drawing: a code-page text, and an array for the values
// that the text cannot spell.
#pragma once

#include <optional>

#include "platform/sdk/database.h"

using OdValue = std::variant<double, OdDbObjectId>;

/// A view of such an object, which belongs to its database.
class OdVLObject {
 public:
  /// An empty one, for a dictionary to take.
  static OdVLObject create(OdDbDatabase& database);
  /// Empty for null, and for an object of another type.
  static std::optional<OdVLObject> cast(OdDbObject* object);

  OdDbObject& object() const { return *object_; }

  std::string getData() const;
  /// An id whose object was not saved comes back from a file as null, in its place.
  std::vector<OdValue> getValues() const;
  /// Sets both in one change, so that no listener sees a text without its values.
  void set(std::string_view data, std::span<const OdValue> values);

 private:
  explicit OdVLObject(OdDbObject& object) : object_(&object) {}

  OdDbObject* object_;
};
