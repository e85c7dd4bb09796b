#include "console/api/units.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <numbers>

#include "console/document.h"
#include "console/unit_notation.h"

namespace {

enum class Quantity { Length, Angle };

/// The sizes are in micrometres and in seconds of arc, so that most of them are exact.
constexpr struct Unit {
  Quantity quantity;
  double size;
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
      if (wanted == known || (known.size() > 2 && wanted == known + 's')) return &unit;
    }
  }
  return nullptr;
}

bool isLengthMode(int mode) {
  return mode >= int(LengthMode::Scientific) && mode <= int(LengthMode::Fractional);
}
bool isAngleMode(int mode) { return mode >= 0 && mode <= int(AngleMode::Surveyor); }

}  // namespace

int ConsoleUnits::setting(int value, const CVyString& variable) const {
  return value == kCurrentSetting ? document_.variables().value<int>(variable) : value;
}

HostCode ConsoleUnits::CvUnit(double value, const CVyString& from, const CVyString& to,
                              double& converted) {
  const Unit *source = findUnit(from), *target = findUnit(to);
  if (!source || !target || source->quantity != target->quantity) {
    return document_.fail(HostError::InvalidArgument);
  }
  converted = value * source->size / target->size;
  return HostCode::Ok;
}

HostCode ConsoleUnits::RToS(double length, int mode, int precision, CVyString& text) {
  mode = setting(mode, u"LUNITS");
  precision = setting(precision, u"LUPREC");
  if (!isLengthMode(mode) || precision < 0 || !std::isfinite(length)) {
    return document_.fail(HostError::OutOfRange);
  }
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

HostCode ConsoleUnits::AToF(const CVyString& text, double& value) {
  static const QRegularExpression number(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
  const QRegularExpressionMatch match = number.match(text.qt());
  if (!match.hasMatch()) return HostCode::NoResult;
  value = match.captured().toDouble();
  return HostCode::Ok;
}

HostCode ConsoleUnits::DistOf(const CVyString& text, int mode, double& length) {
  mode = setting(mode, u"LUNITS");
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
