// The host's own way of loading things into a document: programs and application modules.
#pragma once

#include <optional>

#include "platform/os/string.h"

class CVyDocument;

class CVyAppLoadResult {
 public:
  enum class Kind { Loaded = 1, NotFound = 3, LoadError = 4 };

  CVyAppLoadResult(Kind kind) : kind_(kind) {}
  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
};

class CVyAppLoader {
 public:
  /// Empty when the host did not even try.
  virtual std::optional<CVyAppLoadResult> Load(CVyDocument* document, const CVyString& path) = 0;
  virtual bool Unload(CVyDocument* document, const CVyString& path) = 0;

 protected:
  ~CVyAppLoader() = default;
};
