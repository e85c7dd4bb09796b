#pragma once

#include <stdexcept>

#include "platform/os/string.h"

enum OdResult {
  eOk,
  eInvalidInput,
  eKeyNotFound,
  eDuplicateKey,
  eWasErased,
  eInUse,
  eNotThatKindOfClass,
  eUnregisteredApplication,
  eFileError,
};

/// How the SDK refuses. The operation that throws it has changed nothing.
class OdError : public std::runtime_error {
 public:
  OdError(OdResult code, const QString& description)
      : std::runtime_error(description.toStdString()), code_(code) {}

  OdResult code() const { return code_; }
  CVyString description() const { return CVyString::fromUtf8(what()); }

 private:
  OdResult code_;
};
