/*
 * Converts values between units, and numbers to and from text. Lengths and angles are written and
 * read by the functions of unit_notation, while unit names and plain numbers are handled here.
 * Modes and precisions first pass through setting, which fills in the document's variables, and
 * modes are checked before they are cast to an enumeration. Failures are recorded with the
 * document, except in AToF, which just answers NoResult.
 */
#include "console/api/units.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <numbers>

#include "console/document.h"
#include "console/unit_notation.h"

namespace {

// Conversion is possible only between units of the same quantity.
enum class Quantity { Length, Angle };

/// The sizes are in micrometres and in seconds of arc, so that most of them are exact.
constexpr struct Unit {
  Quantity quantity;
  double size;
  // In lower case and with no space around the commas, because findUnit compares each piece whole
  // with a lowered name.
  const char* names;  // each may take a plural "s"
} kUnits[] = {
    {Quantity::Length, 1e-3, "nanometer,nanometre,nm"},
    {Quantity::Length, 1, "micrometer,micrometre,micron,um"},
    {Quantity::Length, 1e3, "millimeter,millimetre,mm"},
    {Quantity::Length, 1e4, "centimeter,centimetre,cm"},
    {Quantity::Length, 1e5, "decimeter,decimetre,dm"},
    {Quantity::Length, 1e6, "meter,metre,m"},
    {Quantity::Length, 1e9, "kilometer,kilometre,km"},
    {Quantity::Length, 25.4, "mil"},
    {Quantity::Length, 25'400, "inch,inches,in"},
    {Quantity::Length, 304'800, "foot,feet,ft"},
    {Quantity::Length, 914'400, "yard,yd"},
    {Quantity::Length, 1'609'344'000, "mile,mi"},
    {Quantity::Length, 1'852e6, "nautical mile,nmi"},
    {Quantity::Angle, 1, "arcsecond,arcsec"},
    {Quantity::Angle, 60, "arcminute,arcmin"},
    {Quantity::Angle, 3'240, "grad,gon"},
    {Quantity::Angle, 3'600, "degree,deg"},
    {Quantity::Angle, 648'000 / std::numbers::pi, "radian,rad"},
    {Quantity::Angle, 1'296'000, "circle,turn,revolution"},
};

const Unit* findUnit(const CVyString& name) {
  const QString wanted = name.qt().trimmed().toLower();
  for (const Unit& unit : kUnits) {
    for (const QString& known : QString(unit.names).split(',')) {
      // Names of one or two letters take no plural, so "mils" is found but "ms" is not taken for
      // metres.
      if (wanted == known || (known.size() > 2 && wanted == known + 's')) return &unit;
    }
  }
  return nullptr;
}

bool isLengthMode(int mode) {
  return mode >= int(LengthMode::Scientific) && mode <= int(LengthMode::Fractional);
}
bool isAngleMode(int mode) { return mode >= 0 && mode <= int(AngleMode::Surveyor); }

/// For a number too far from 1 for a double: whether it is near 0, by where its first significant
/// digit stands. `exponent` is empty or "e" with digits.
bool isTiny(WideView mantissa, WideView exponent) {
  // Nothing but zeros is zero whatever the exponent.
  const std::size_t first = mantissa.find_first_not_of(u"0.");
  if (first == WideView::npos) return true;
  // Without a point, the number ends where the point would stand: "123" has it at 3.
  const std::size_t point = std::min(mantissa.find(u'.'), mantissa.size());
  // Positive for a digit before the point, negative for one after it, and never 0: "123.4" gives 3
  // and "0.005" gives -3.
  const long long position =
      first < point ? (long long)(point - first) : -(long long)(first - point);
  long long shift = 0;
  const bool down = exponent.size() > 1 && exponent[1] == u'-';
  for (const char16_t digit : exponent.substr(exponent.empty() ? 0 : 1)) {
    // The cap keeps a very long exponent from overflowing. A sign is no digit and is passed over.
    if (digit >= u'0' && digit <= u'9') shift = std::min(shift * 10 + (digit - u'0'), 1LL << 40);
  }
  // "5e-400" gives 1 - 400 = -399, so it is tiny, and "0.5e400" gives -1 + 400 = 399, so it is
  // huge. Being off by one near 0 does not matter for numbers this far from 1.
  return position + (down ? -shift : shift) <= 0;
}

}  // namespace

int ConsoleUnits::setting(int value, WideView variable) const {
  // The variable is read at each call, so a change to it takes effect at once.
  return value == kCurrentSetting ? document_.variables().value<int>(CVyString(variable)) : value;
}

HostCode ConsoleUnits::CvUnit(double value, const CVyString& from, const CVyString& to,
                              double& converted) {
  const Unit *source = findUnit(from), *target = findUnit(to);
  if (!source || !target || source->quantity != target->quantity) {
    return document_.fail(HostError::InvalidArgument);
  }
  // Through the common base size: 2 inches to millimetres is 2 * 25'400 / 1'000 = 50.8.
  converted = value * source->size / target->size;
  return HostCode::Ok;
}

HostCode ConsoleUnits::RToS(double length, int mode, int precision, CVyString& text) {
  mode = setting(mode, u"LUNITS");
  precision = setting(precision, u"LUPREC");
  // Checked after the variables are filled in, so a bad value from either source is refused and
  // the text stays as it was.
  if (!isLengthMode(mode) || precision < 0 || !std::isfinite(length)) {
    return document_.fail(HostError::OutOfRange);
  }
  // The caller has no say in DIMZIN, which comes from the document.
  text = formatLength(length, LengthMode(mode), precision, setting(kCurrentSetting, u"DIMZIN"));
  return HostCode::Ok;
}

HostCode ConsoleUnits::AngToS(double angle, int mode, int precision, CVyString& text) {
  mode = setting(mode, u"AUNITS");
  precision = setting(precision, u"AUPREC");
  if (!isAngleMode(mode) || precision < 0 || !std::isfinite(angle)) {
    return document_.fail(HostError::OutOfRange);
  }
  text = formatAngle(angle, AngleMode(mode), precision, setting(kCurrentSetting, u"DIMZIN"));
  return HostCode::Ok;
}

// By hand rather than with a regular expression and QString::toDouble, which cost a program that
// reads many numbers most of its time.
HostCode ConsoleUnits::AToF(const CVyString& text, double& value) {
  const auto isDigit = [&](std::size_t at) {
    // Checks the bounds itself, so the code below may ask about positions past the end.
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
  };
  const auto pastDigits = [&](std::size_t at) {
    while (isDigit(at)) ++at;
    return at;
  };
  std::size_t at = 0;
  while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r'))) ++at;
  const bool negative = at < text.size() && text[at] == u'-';
  if (at < text.size() && (negative || text[at] == u'+')) ++at;
  // Digits with or without a point after them, or a point with digits after it.
  const std::size_t start = at;
  at = pastDigits(at);
  const std::size_t point = at;
  if (at < text.size() && text[at] == u'.') at = pastDigits(at + 1);
  // No digits before the point and nothing after it, as in "abc" or ".", is not a number. ".5"
  // passes because two characters were read, and "5." because a digit comes first.
  if (point == start && at <= point + 1) return HostCode::NoResult;
  const std::size_t mantissaEnd = at;
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    // The number of sign characters, 0 or 1.
    const std::size_t sign = at + 1 < text.size() && (text[at + 1] == u'-' || text[at + 1] == u'+');
    // An "e" without digits is not part of the number, so "2e+" reads as 2.
    if (isDigit(at + 1 + sign)) at = pastDigits(at + 1 + sign);
  }
  // Only ASCII characters lie in this range, so narrowing them loses nothing. The sign stays out
  // because from_chars does not accept a plus, and text after the number is ignored.
  const std::string number(text.begin() + std::ptrdiff_t(start), text.begin() + std::ptrdiff_t(at));
  double magnitude = 0;
  // Out of range, from_chars leaves the magnitude unset and does not tell too large from too
  // small, so isTiny decides between infinity and 0.
  if (std::from_chars(number.data(), number.data() + number.size(), magnitude).ec ==
      std::errc::result_out_of_range) {
    magnitude = isTiny(WideView(text).substr(start, mantissaEnd - start),
                       WideView(text).substr(mantissaEnd))
                    ? 0.0
                    : HUGE_VAL;
  }
  value = negative ? -magnitude : magnitude;
  return HostCode::Ok;
}

HostCode ConsoleUnits::DistOf(const CVyString& text, int mode, double& length) {
  mode = setting(mode, u"LUNITS");
  // A mode out of range ends the same way as text that cannot be read.
  const auto value = isLengthMode(mode) ? parseLength(text.qt(), LengthMode(mode)) : std::nullopt;
  if (!value) return document_.fail(HostError::InvalidArgument);
  length = *value;
  return HostCode::Ok;
}

HostCode ConsoleUnits::AngToF(const CVyString& text, int mode, double& angle) {
  mode = setting(mode, u"AUNITS");
  const auto value = isAngleMode(mode) ? parseAngle(text.qt(), AngleMode(mode)) : std::nullopt;
  if (!value) return document_.fail(HostError::InvalidArgument);
  angle = normalAngle(*value);
  return HostCode::Ok;
}
