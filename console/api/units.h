/*
 * Declares the document's conversions between units and between numbers and text. Results come
 * back through the last parameter, which is left unchanged on failure.
 */
#pragma once

#include "host/api_units.h"

class ConsoleDocument;

class ConsoleUnits : public virtual CVyUnitsAPI {
 public:
  explicit ConsoleUnits(ConsoleDocument& document) : document_(document) {}

  HostCode CvUnit(double value, const CVyString& from, const CVyString& to,
                  double& converted) override;
  HostCode RToS(double length, int mode, int precision, CVyString& text) override;
  HostCode AngToS(double angle, int mode, int precision, CVyString& text) override;
  // Reads the number at the start of the text and ignores what follows it.
  HostCode AToF(const CVyString& text, double& value) override;
  HostCode DistOf(const CVyString& text, int mode, double& length) override;
  HostCode AngToF(const CVyString& text, int mode, double& angle) override;

 private:
  /// The value given, or the variable's in place of `kCurrentSetting`.
  int setting(int value, WideView variable) const;

  // Supplies the variables and records errors.
  ConsoleDocument& document_;
};
