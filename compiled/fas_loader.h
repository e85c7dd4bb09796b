#pragma once

#include "engine/engine.h"

/// Reads FAS files. Each becomes a machine of the engine, and its top-level code runs once.
class CVyFasLoader {
 public:
  explicit CVyFasLoader(CVyLISPImpl& engine) : engine_(engine) {}

  /// Gives the value of the top-level code.
  LispStatus LoadFile(const CVyString& path, tagnode** result);

 private:
  CVyLISPImpl& engine_;
};

/// Whether bytes begin as a FAS file does.
bool IsFasData(std::string_view bytes);
