/*
 * Writes single reals and whole chains of result items as console text. `FormatReal` chooses
 * between fixed and exponent notation and trims zeros; `FormatValue` walks a chain, letting the
 * `describe` overloads write each item and adding the spaces between them.
 */
#include "console/units_formatter.h"

#include <QStringList>
#include <cmath>

#include "console/unit_notation.h"

namespace {

/// From here on a double has no fraction, and a decimal text would show digits that mean nothing.
constexpr double kLargestDecimal = 1e16;

QString describe(std::monostate) { return {}; }
QString describe(bool truth) { return truth ? "T" : "nil"; }
QString describe(std::int32_t value) { return QString::number(value); }
QString describe(double value) { return QString::number(value, 'g', 15); }
QString describe(const CVyString& text) { return text.qt(); }
QString describe(const OdResBuf::Name& name) { return QString("<%1>").arg(name[1], 0, 16); }
QString describe(const OdResBuf::Bytes& bytes) { return QString("<%1 bytes>").arg(bytes.size()); }
QString describe(const OdSmartPtr<OdResBuf>&) { return "(...)"; }
QString describe(const Point& p) {
  return QString("(%1 %2 %3)").arg(describe(p[0]), describe(p[1]), describe(p[2]));
}

// List marks and the dot are known by their type code alone, so it is tested before the value is
// visited.
QString describe(const OdResBuf& item) {
  switch (item.restype()) {
    case GXA_LIST_BEGIN: return "(";
    case GXA_LIST_END: return ")";
    case GXA_DOT: return ".";
    default: return std::visit([](const auto& value) { return describe(value); }, item.value());
  }
}

}  // namespace

HostCode ConsoleUnitsFormatter::FormatReal(double value, Notation notation, int precision,
                                           int flags, CVyString& text) {
  const bool huge = std::abs(value) >= kLargestDecimal;
  const char format = notation == Notation::Scientific || huge ? 'e' : 'f';
  // At least one decimal guarantees the point on which the trimming below relies.
  const int decimals = huge ? 15 : std::max(precision, 1);
  QString digits =
      format == 'f' ? fixedNotation(value, decimals) : QString::number(value, format, decimals);
  // Infinity also counts as huge, but its text has no point at which trimming could stop.
  if (std::isfinite(value) && (huge || (flags & DropTrailingZeros))) {
    // In exponent form the zeros stand before the "e": 1e16 becomes "1.0e+16". One digit always
    // stays after the point, so "2.000" becomes "2.0".
    const qsizetype end = format == 'e' ? digits.indexOf('e') : digits.size();
    qsizetype kept = end;
    while (digits[kept - 1] == '0' && digits[kept - 2] != '.') --kept;
    digits.remove(kept, end - kept);
  }
  text = digits;
  return HostCode::Ok;
}

CVyString ConsoleUnitsFormatter::FormatValue(const OdResBuf& chain) {
  QString text;
  for (const OdResBuf* item = &chain; item; item = item->next().get()) {
    // No space follows "(" or precedes ")", so a list of 1 and 2 reads "(1 2)".
    if (!text.isEmpty() && !text.endsWith('(') && item->restype() != GXA_LIST_END) text += ' ';
    text += describe(*item);
  }
  return text;
}
