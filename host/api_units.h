#pragma once

#include "host/codes.h"

/// Units, and the notations of lengths and angles.
class CVyUnitsAPI {
 public:
  /// As a mode or a precision: what the drawing is set to.
  static constexpr int kCurrentSetting = -1;

  virtual HostCode CvUnit(double value, const CVyString& from, const CVyString& to,
                          double& converted) = 0;
  virtual HostCode RToS(double length, int mode, int precision, CVyString& text) = 0;
  virtual HostCode AngToS(double angle, int mode, int precision, CVyString& text) = 0;
  /// The number at the start of a text. `value` stays as it is when there is none.
  virtual HostCode AToF(const CVyString& text, double& value) = 0;
  virtual HostCode DistOf(const CVyString& text, int mode, double& length) = 0;
  virtual HostCode AngToF(const CVyString& text, int mode, double& angle) = 0;

 protected:
  ~CVyUnitsAPI() = default;
};
