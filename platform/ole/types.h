// The types of automation values, and the descriptions of objects and libraries.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/os/string.h"

using VARTYPE = std::uint16_t;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I8 = 20,
  VT_INT = 22,
  VT_UINT = 23,  // the last type that an array can hold

  // These two are added to another type.
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1, VARIANT_FALSE = 0;

/// Stands for a member of one type of object. The getter and the setter of a property share theirs.
using DISPID = std::int32_t;

enum INVOKEKIND { INVOKE_FUNC, INVOKE_PROPERTYGET, INVOKE_PROPERTYPUT };

/// A method, or one direction of a property.
struct FUNCDESC {
  CVyString name;
  DISPID memid;
  INVOKEKIND invkind;
  VARTYPE result = VT_EMPTY;
  std::vector<VARTYPE> parameters;
  bool hidden = false;  // or restricted: callable, but not for showing
};

/// A member of an enumeration.
struct VARDESC {
  CVyString name;
  std::int32_t value;
};

/// A type of object has functions, an enumeration has constants.
struct ITypeInfo {
  CVyString name;
  CVyString documentation;
  std::vector<FUNCDESC> functions;
  std::vector<VARDESC> constants;

  /// The first function of a name, whatever its case; null when there is none.
  const FUNCDESC* find(WideView member) const {
    for (const FUNCDESC& function : functions) {
      if (equalsIgnoringCase(function.name, member)) return &function;
    }
    return nullptr;
  }
};

using ITypeLib = std::vector<ITypeInfo>;
