// Lengths and angles as a user writes and reads them.
#pragma once

#include <QString>
#include <optional>

enum class LengthMode { Scientific = 1, Decimal, Engineering, Architectural, Fractional };
enum class AngleMode { Degrees, DegreesMinutesSeconds, Grads, Radians, Surveyor };

/// The bits of DIMZIN, which say what zeros a text leaves out.
namespace Zeros {

enum {
  FeetAndInches = 3,  // 0 leaves out both, 1 neither, 2 only the inches, 3 only the feet
  Leading = 4,
  Trailing = 8,
};

}  // namespace Zeros

/// The numbers must be finite, and the precision not negative. Lengths are in inches where a mode
/// has feet; angles are in radians.
/// A real with so many decimals, as QString::number writes it, but several times as fast.
QString fixedNotation(double value, int decimals);

QString formatLength(double length, LengthMode mode, int precision, int zeros);
QString formatAngle(double angle, AngleMode mode, int precision, int zeros);

/// Empty for a text that is no finite number of the kind.
std::optional<double> parseReal(const QString& text);
/// Decimals and fractions pass in every mode, feet and inches in the two modes that have them.
std::optional<double> parseLength(const QString& text, LengthMode mode);
/// Every notation passes in every mode, which only gives a bare number its unit.
std::optional<double> parseAngle(const QString& text, AngleMode mode);

/// The same direction, from 0 up to a full turn.
double normalAngle(double angle);
