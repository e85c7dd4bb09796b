#pragma once

#include <map>

#include "console/vectors.h"
#include "host/codes.h"

class ConsoleDocument;

/// The system variables as one document sees them. Each has a type and may have a range.
class SystemVariables {
 public:
  using Value = OdResBuf::Value;
  using Values = std::map<CVyString, Value>;

  explicit SystemVariables(ConsoleDocument& document) : document_(document) {}

  /// One item of the variable's type; null for an unknown name.
  OdSmartPtr<OdResBuf> get(const CVyString& name) const;
  /// The value of a variable that is known to exist.
  Value current(const CVyString& name) const;
  /// Checks the value, stores it and tells the editor.
  HostError set(const CVyString& name, Value value);
  /// For the console's own bookkeeping: nothing is checked and nobody is told.
  void store(const CVyString& name, Value value);

  /// The value of a variable that is known to exist and to have that type.
  template <class T>
  T value(const CVyString& name) const {
    return std::get<T>(current(name));
  }

  /// The user coordinate system, in which points are typed.
  Frame userFrame() const;

 private:
  ConsoleDocument& document_;
  Values values_;
};
