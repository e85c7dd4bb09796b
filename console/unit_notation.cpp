/*
 * Turns lengths and angles into text and back. Except in scientific notation, formatting first
 * rounds to the finest unit that will be shown and only then splits the value into feet, inches,
 * degrees or minutes, so that carries are settled before digits are written. Parsing tries a bare
 * number first and then anchored patterns, whose groups are summed in one unit. A text that fits
 * nothing, or whose number is not finite, comes back empty.
 */
#include "console/unit_notation.h"

#include <QRegularExpression>
#include <bit>
#include <charconv>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

using std::numbers::pi;

constexpr int kMostDecimals = 16, kFinestFraction = 8;
constexpr double kInchesPerFoot = 12, kDegree = pi / 180, kGrad = pi / 200;

QString whole(double value) { return fixedNotation(value, 0); }

/// Rounds to a multiple of one part in `parts`. A huge value is one already.
double roundTo(double value, double parts) {
  // 5.3 in halves becomes 10.6, then 11, then 5.5. From 1e15 on the product nears the limit of a
  // double's whole numbers, so the value is left alone.
  return std::abs(value * parts) < 1e15 ? std::round(value * parts) / parts : value;
}

double roundDecimals(double value, int decimals) { return roundTo(value, std::pow(10, decimals)); }

QString decimal(double magnitude, int decimals, int zeros) {
  QString text = fixedNotation(magnitude, decimals);
  // The test for a point keeps "100" from losing its zeros. Trailing zeros go first: "0.000"
  // becomes "0", which the leading rule then leaves as it is.
  if (zeros & Zeros::Trailing) {
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.'))) text.chop(1);
  }
  if ((zeros & Zeros::Leading) && text.startsWith("0.")) text.remove(0, 1);
  return text;
}

/// A magnitude that is a multiple of one part in `parts`: "5", "1/2" or "5 1/2".
QString fraction(double magnitude, int parts) {
  double units;
  // Since `parts` is a power of two, a rounded magnitude has an exact binary fraction and the cast
  // loses nothing. 5.5 in eighths gives 4, which the common divisor 4 reduces to "1/2".
  const int numerator = int(std::modf(magnitude, &units) * parts);
  if (numerator == 0) return whole(units);
  const int common = std::gcd(numerator, parts);
  const QString rest = QString("%1/%2").arg(numerator / common).arg(parts / common);
  return units == 0 ? rest : whole(units) + ' ' + rest;
}

/// A rounded magnitude in feet and inches, of which the latter are written by `writeInches`.
QString feetAndInches(double magnitude, int zeros, const auto& writeInches) {
  const double inches = std::fmod(magnitude, kInchesPerFoot);
  const double feet = (magnitude - inches) / kInchesPerFoot;
  const int rule = zeros & Zeros::FeetAndInches;
  // This test comes first, so a length of zero under rule 0 is written as 0" rather than 0'.
  if (feet == 0 && (rule == 0 || rule == 3)) return writeInches(inches) + '"';
  if (inches == 0 && (rule == 0 || rule == 2)) return whole(feet) + '\'';
  const QString text = writeInches(inches);
  // A fraction without whole inches gets a zero before it: 24.5 reads 2'-0 1/2", while 30.5 reads
  // 2'-6 1/2".
  const bool isBareFraction = text.contains('/') && !text.contains(' ');
  return whole(feet) + (isBareFraction ? "'-0 " : "'-") + text + '"';
}

/// Precision 0 shows degrees, 1 and 2 minutes, 3 and 4 seconds, and more the decimals of those.
double sexagesimalParts(int precision) {
  // The result is the number of smallest shown units in a degree: 60 for minutes, 3600 for
  // seconds, 360000 for hundredths of a second at precision 6.
  if (precision <= 2) return precision == 0 ? 1 : 60;
  return 3600 * std::pow(10, std::max(precision - 4, 0));
}

QString sexagesimal(double degrees, int precision) {
  const double parts = sexagesimalParts(precision);
  // Rounding the total before it is split carries 59.6 seconds into the next minute. At precision
  // 4, 12.5125 degrees are 45045 seconds, which read 12d30'45".
  const double seconds = std::round(degrees * parts) * 3600 / parts;
  QString text = whole(std::floor(seconds / 3600)) + 'd';
  if (precision > 0) text += whole(std::floor(std::fmod(seconds, 3600) / 60)) + '\'';
  if (precision > 2) text += decimal(std::fmod(seconds, 60), std::max(precision - 4, 0), 0) + '"';
  return text;
}

/// How far a direction is from north or south, towards east or west.
QString bearing(double degrees, int precision) {
  // Needs degrees from 0 up to but not including 360, or the index would leave the four letters.
  // `formatAngle` ensures this.
  if (std::fmod(degrees, 90) == 0) return QChar("ENWS"[int(degrees / 90)]);
  const bool north = degrees < 180, east = degrees < 90 || degrees > 270;
  // The angle is measured from the nearer of 90 and 270: 30 degrees gives N 60d E, and 200 gives S
  // 70d W.
  return (north ? "N " : "S ") + sexagesimal(std::abs(degrees - (north ? 90 : 270)), precision) +
         (east ? " E" : " W");
}

/// Matches a whole text, without case. "#" in the pattern captures an unsigned decimal number.
QRegularExpression notation(QString pattern) {
  // Each "#" becomes a capturing group, so it counts when groups are numbered.
  return QRegularExpression(
      QRegularExpression::anchoredPattern(pattern.replace("#", R"((\d+\.?\d*|\.\d+))")),
      QRegularExpression::CaseInsensitiveOption);
}

/// A group that took no part in the match counts as zero.
double numberAt(const QRegularExpressionMatch& match, int group) {
  // A captured number too large for a double becomes NaN, which the callers turn into an empty
  // result through `ifFinite`.
  return match.hasCaptured(group) ? parseReal(match.captured(group)).value_or(NAN) : 0;
}

std::optional<double> ifFinite(double value) {
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<double> parseDegrees(const QString& text) {
  static const QRegularExpression pattern = notation(R"(([+-]?)#d(?:#')?(?:#")?)");
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return parseReal(text);
  const double degrees = numberAt(match, 2) + numberAt(match, 3) / 60 + numberAt(match, 4) / 3600;
  // The sign covers the whole sum, so -10d30' is -10.5 and not -9.5.
  return ifFinite(match.captured(1) == "-" ? -degrees : degrees);
}

std::optional<double> parseBearing(const QString& text) {
  static const QRegularExpression pattern = notation(R"(([NS]) *([\d.]\S*?) *([EW]))");
  // `indexOf` finds an empty text at 0 and "EN" as well, so the size must be tested too. The
  // letters are compared with case; `parseAngle` passes upper case.
  if (const auto quarter = QString("ENWS").indexOf(text); text.size() == 1 && quarter >= 0) {
    return quarter * 90.0;
  }
  const QRegularExpressionMatch match = pattern.match(text);
  // Without a match the capture is empty, and `parseDegrees` gives nothing for it, so no separate
  // test is needed.
  const std::optional<double> off = parseDegrees(match.captured(2));
  if (!off || *off > 90) return std::nullopt;
  const bool north = match.captured(1) == "N", east = match.captured(3) == "E";
  // N 30 E is 90 - 30 = 60, N 30 W is 120, S 30 W is 240 and S 30 E is 300.
  return (north ? 90 : 270) + (north == east ? -*off : *off);
}

/// Adds one in the last place of a decimal text.
void roundUp(std::string& text) {
  std::size_t at = text.size();
  // Nines turn to zeros until another digit can take the carry: "1.29" becomes "1.30". When none
  // is left, a new digit goes in front: "9.99" becomes "10.00".
  for (; at > 0 && (text[at - 1] == '9' || text[at - 1] == '.'); --at) {
    if (text[at - 1] == '9') text[at - 1] = '0';
  }
  if (at == 0) {
    text.insert(0, 1, '1');
  } else {
    ++text[at - 1];
  }
}

}  // namespace

// QString::number rounds an exact half away from zero, where `to_chars` rounds it to even.
QString fixedNotation(double value, int decimals) {
  constexpr int kMostPlaces = 60;
  char digits[320 + kMostPlaces];  // the largest double has 309 digits before the point
  if (value == 0 || !std::isfinite(value) || decimals < 0 || decimals > kMostPlaces) {
    return QString::number(value, 'f', decimals);
  }
  const double magnitude = std::abs(value);
  const auto write = [&](int places) {
    const auto format = std::chars_format::fixed;
    return std::string(digits,
                       std::to_chars(digits, std::end(digits), magnitude, format, places).ptr);
  };
  std::string text = write(decimals);
  // A binary fraction has as many decimals as it has bits after the point. With one more than
  // are shown it lies halfway, and goes up if it went down.
  int exponent;
  const auto bits = std::uint64_t(std::ldexp(std::frexp(magnitude, &exponent), 53));
  // For 0.125 the exponent is -2 and `bits` has 52 trailing zeros, so there are 3 places. At two
  // decimals `to_chars` writes "0.12"; "0.125" starts with that, so it was rounded down and
  // becomes "0.13". 0.375 already gave "0.38" and stays.
  const int places = 53 - exponent - std::countr_zero(bits);
  if (places == decimals + 1 && write(decimals + 1).starts_with(text)) roundUp(text);
  if (value < 0) text.insert(0, 1, '-');
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

double normalAngle(double angle) {
  constexpr double kTurn = 2 * pi;
  // A full turn typed in other units is seldom exactly 2 pi once converted, and should be no turn.
  constexpr double kSlack = 1e-12;
  double rest = std::fmod(angle, kTurn);
  if (rest < 0) rest += kTurn;
  // The second test also catches a tiny negative angle, for which adding a turn gives the full
  // turn itself.
  return rest < kSlack || kTurn - rest < kSlack ? 0.0 : rest;
}

QString formatLength(double length, LengthMode mode, int precision, int zeros) {
  const int decimals = std::min(precision, kMostDecimals);
  // The cap keeps the shift small: precision 4 means sixteenths, and 8 or more means 1/256.
  const int parts = 1 << std::min(precision, kFinestFraction);
  const auto inDecimals = [=](double value) { return decimal(value, decimals, zeros); };
  const auto inFractions = [=](double value) { return fraction(value, parts); };
  // Adding 0.0 turns a negative zero into a positive one, so no "-0" is written.
  if (mode == LengthMode::Scientific) return QString::number(length + 0.0, 'E', decimals);

  const bool hasFractions = mode == LengthMode::Architectural || mode == LengthMode::Fractional;
  const double magnitude =
      hasFractions ? roundTo(std::abs(length), parts) : roundDecimals(std::abs(length), decimals);
  // A length that rounds to zero loses its sign.
  const QString sign = length < 0 && magnitude != 0 ? "-" : "";
  switch (mode) {
    case LengthMode::Engineering: return sign + feetAndInches(magnitude, zeros, inDecimals);
    case LengthMode::Architectural: return sign + feetAndInches(magnitude, zeros, inFractions);
    case LengthMode::Fractional: return sign + inFractions(magnitude);
    default: return sign + inDecimals(magnitude);
  }
}

QString formatAngle(double angle, AngleMode mode, int precision, int zeros) {
  precision = std::min(precision, kMostDecimals);
  // What rounds to a full turn is zero.
  const auto rounded = [&](double unit, double parts) {
    const double value = roundTo(normalAngle(angle) / unit, parts);
    // The full turn is rounded alike, since it need not be a multiple of the unit: with two
    // decimals in radians it is 6.28, and an angle that rounds to 6.28 becomes 0.
    return value < roundTo(2 * pi / unit, parts) ? value : 0;
  };
  const auto inDecimals = [&](double unit) {
    return decimal(rounded(unit, std::pow(10, precision)), precision, zeros);
  };
  const double degrees = rounded(kDegree, sexagesimalParts(precision));
  switch (mode) {
    case AngleMode::DegreesMinutesSeconds: return sexagesimal(degrees, precision);
    case AngleMode::Grads: return inDecimals(kGrad) + 'g';
    case AngleMode::Radians: return inDecimals(1) + 'r';
    case AngleMode::Surveyor: return bearing(degrees, precision);
    default: return inDecimals(kDegree);
  }
}

std::optional<double> parseReal(const QString& text) {
  // Most texts are plain decimals, which `from_chars` reads as QString::toDouble does, but many
  // times as fast.
  const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+');
  const qsizetype point = text.indexOf(u'.');
  // Something must remain besides a sign and a point, so "-" and "." do not pass as zero. Under 64
  // characters a plain decimal cannot overflow.
  const bool isDecimal = text.size() > start + (point >= 0) && text.size() < 64 &&
                         text.count(u'.') <= 1 &&
                         std::all_of(text.begin() + start, text.end(),
                                     [&](QChar c) { return isDigit(c) || c == u'.'; });
  if (isDecimal) {
    // The sign is cut off because `from_chars` does not accept a plus.
    const std::string digits = text.sliced(start).toStdString();
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return text.startsWith(u'-') ? -value : value;
  }
  bool valid;
  const double value = text.toDouble(&valid);
  return valid ? ifFinite(value) : std::nullopt;
}

std::optional<double> parseLength(const QString& text, LengthMode mode) {
  if (const auto plain = parseReal(text)) return plain;
  static const QRegularExpression pattern =
      notation(R"(([+-]?)(?=[\d.])(?:#'[- ]?)?(?:(?:(?:(\d+)[- ])?(\d+)/(\d+)|#)("?))?)");
  // The numbers follow the opening parentheses of the pattern, counting those that `notation` puts
  // in for "#". Its lookahead refuses a lone sign, as all the rest is optional.
  enum { Sign = 1, Feet, Units, Numerator, Denominator, Decimal, InchMark };
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  const bool hasFeet = mode == LengthMode::Engineering || mode == LengthMode::Architectural;
  // The inch mark's group can match emptily, so its length is what counts.
  const bool usesFeet = match.hasCaptured(Feet) || match.capturedLength(InchMark) > 0;
  if (!match.hasMatch() || (usesFeet && !hasFeet)) return std::nullopt;

  double length =
      numberAt(match, Feet) * kInchesPerFoot + numberAt(match, Units) + numberAt(match, Decimal);
  if (match.hasCaptured(Numerator)) {
    // A zero denominator gives infinity or NaN, which `ifFinite` refuses below.
    length += numberAt(match, Numerator) / numberAt(match, Denominator);
  }
  return ifFinite(match.captured(Sign) == "-" ? -length : length);
}

std::optional<double> parseAngle(const QString& text, AngleMode mode) {
  const QString typed = text.trimmed().toUpper();
  const auto in = [](double unit, std::optional<double> value) {
    return value ? std::optional(*value * unit) : std::nullopt;
  };
  // The mode matters only here: 90 is a quarter turn in the degree modes, surveyor's included, but
  // 90 radians in radians.
  if (const auto bare = parseReal(typed)) {
    return in(mode == AngleMode::Radians ? 1 : mode == AngleMode::Grads ? kGrad : kDegree, bare);
  }
  if (typed.endsWith('G')) return in(kGrad, parseReal(typed.chopped(1)));
  if (typed.endsWith('R')) return parseReal(typed.chopped(1));
  const std::optional<double> degrees = parseDegrees(typed);
  // Degrees are tried before bearings, so 45d never reaches the bearing pattern.
  return in(kDegree, degrees ? degrees : parseBearing(typed));
}
