#pragma once

#include "host/document.h"

class ConsoleUnitsFormatter final : public CVyUnitsFormatter {
 public:
  /// The text always has a decimal point, so that it reads back as a real.
  HostCode FormatReal(double value, Notation notation, int precision, int flags,
                      CVyString& text) override;
  CVyString FormatValue(const OdResBuf& chain) override;
};
