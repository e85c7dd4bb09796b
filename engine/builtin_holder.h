#pragma once

#include "engine/records.h"

/// Holds the builtins, each a static `f_<record>`, and the tables that describe them.
class CLispImpl {
 public:
  /// Translates a message of the builtins.
  static QString tr(const char* text);

  static const std::span<const tagFNCINFO> fncTable;
  static const std::span<const tagFNCINFO> vl_com_fncTable;
  /// The prototypes of the functions that add-on and DRX modules define.
  static const tagFNCINFO fncX, fncDRX;
  static const std::span<const tagVARINFO> varTable;

  /// The body of `fncDRX`, which is in no table.
  static Builtin f_drxfunc;

#define BUILTIN(record, ...) static Builtin f_##record;
#define QUICK(record, ...)   \
  static Builtin f_##record; \
  static Shortcut quick_##record;
#define ALIAS(...)
#include "engine/automation_records.def"
#include "engine/general_records.def"
#undef BUILTIN
#undef QUICK
#undef ALIAS
};
