// The members of the console's automation objects.
#pragma once

#include "console/automation/object_model.h"
#include "platform/ole/variant.h"

/// An argument in the type of its parameter; empty when it cannot have that.
std::optional<VARIANT> coerce(const VARIANT& value, VARTYPE type);

/// One call of a member. Its operations refuse by throwing `OdError` or `_com_error`.
struct MemberCall {
  ObjectModel& model;
  Subject subject;
  std::span<const VARIANT> arguments;  // as many as were declared, and of those types

  OdDbObject& object() const;
  OdDbDatabase& database() const { return object().database(); }
};

/// A row of the table of members.
struct MemberRow {
  std::vector<ObjectClass> classes;
  FUNCDESC declaration;
  VARIANT (*body)(const MemberCall& call);
};

/// The place of a row is its DISPID, but for a setter, which shares that of the getter before it.
std::span<const MemberRow> members();

/// The classes in their order, and then the enumerations.
const ITypeLib& typeLibrary();
