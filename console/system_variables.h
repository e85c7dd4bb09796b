#pragma once

#include <map>

#include "host/codes.h"

/// The system variables of one document. Each has a type and may have a range.
class SystemVariables {
 public:
  using Value = OdResBuf::Value;

  /// One item of the variable's type; null for an unknown name.
  OdSmartPtr<OdResBuf> get(const CVyString& name) const;
  /// Checks the value, stores it and tells the editor.
  HostError set(const CVyString& name, Value value);

  /// The value of a variable that is known to exist and to have that type.
  template <class T>
  T value(const CVyString& name) const {
    return std::get<T>(get(name)->value());
  }

 private:
  std::map<CVyString, Value> values_;
};
