#include "platform/sdk/dxf_values.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/os/code_page.h"

namespace {

constexpr long double kDegree = std::numbers::pi_v<long double> / 180;
constexpr WideView kUnicodeEscape = u"\\U+";

bool isAngle(int code) { return code >= 50 && code <= 58; }

template <class Number>
std::optional<Number> parse(std::string_view text) {
  Number value;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

}  // namespace

void appendDxfReal(std::string& out, int code, double value) {
  char buffer[64];
  const auto format = [&](auto... arguments) {
    return std::string_view(buffer, std::to_chars(buffer, std::end(buffer), arguments...).ptr);
  };
  std::string_view text;
  if (isAngle(code)) {
    // Most angles are round in degrees. For the others the digits of a double are too few.
    text = format(value / kDegree, std::chars_format::general, 15);
    if (parseDxfReal(text, code) != value) text = format(value / kDegree);
  } else {
    text = format(value);
  }
  out += text;
  if (text.find_first_of(".e") == text.npos) out += ".0";
}

std::optional<double> parseDxfReal(std::string_view line, int code) {
  if (line.starts_with('+')) line.remove_prefix(1);
  const double value = isAngle(code) ? double(parse<long double>(line).value_or(NAN) * kDegree)
                                     : parse<double>(line).value_or(NAN);
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// A caret escapes control characters and itself. Half a surrogate pair, which UTF-8 cannot hold,
// is written as a Unicode escape.
void appendDxfText(std::string& out, WideView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < u' ' || c == u'^') {
      out += {'^', c == u'^' ? ' ' : char(c + u'@')};
    } else if (c < 0x80) {
      out += char(c);
    } else if (const QStringView pair = text.substr(i, 2); !QChar::isSurrogate(c)) {
      out += pair.first(1).toUtf8().toStdString();
    } else if (pair.isValidUtf16() && QChar::isHighSurrogate(c)) {
      out += pair.toUtf8().toStdString();
      ++i;
    } else {
      out += QString::asprintf("\\U+%04X", c).toStdString();
    }
  }
}

CVyString parseDxfText(std::string_view line, bool isUtf8) {
  CVyString raw;
  if (isUtf8)
    raw = CVyString::fromUtf8(line);
  else
    std::ranges::transform(line, std::back_inserter(raw), fromCodePage);
  if (raw.find_first_of(u"^\\") == raw.npos) return raw;

  CVyString text;
  for (WideView rest = raw; !rest.empty();) {
    const char16_t second = rest.size() > 1 ? rest[1] : 0;
    const bool isEscape = rest.starts_with(kUnicodeEscape) && rest.size() >= 7;
    const char16_t escaped = isEscape ? QStringView(rest.substr(3, 4)).toUShort(nullptr, 16) : 0;
    if (rest[0] == u'^' && (second == u' ' || (second >= u'@' && second <= u'_'))) {
      text += second == u' ' ? u'^' : char16_t(second - u'@');
      rest.remove_prefix(2);
    } else if (escaped && (!isUtf8 || QChar::isSurrogate(escaped))) {
      text += escaped;
      rest.remove_prefix(7);
    } else {
      text += rest[0];
      rest.remove_prefix(1);
    }
  }
  return text;
}
