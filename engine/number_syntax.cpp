#include "engine/number_syntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// Takes a sign off the front, and answers whether it was a minus.
bool takeSign(WideView& text) {
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  return negative;
}

/// For digits whose value a double cannot hold: whether it is too small rather than too large.
bool underflows(std::string_view digits, bool hexadecimal) {
  const std::size_t exponent = digits.find(hexadecimal ? 'p' : 'e');
  if (exponent != digits.npos) return digits[exponent + 1] == '-';
  return digits[digits.find_first_not_of('0')] == '.';
}

}  // namespace

std::optional<std::int32_t> takeInteger(WideView& text) {
  WideView rest = text;
  const bool negative = takeSign(rest);
  if (rest.empty() || !isDigit(rest[0])) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; !rest.empty() && isDigit(rest[0]); rest.remove_prefix(1)) {
    magnitude = std::min(magnitude * 10 + (rest[0] - u'0'), std::int64_t{1} << 32);
  }
  text = rest;
  return std::clamp<std::int64_t>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX);
}

std::optional<std::int32_t> LIIS_isVorzGZahl(WideView token) {
  const std::optional<std::int32_t> value = takeInteger(token);
  return token.empty() ? value : std::nullopt;
}

std::optional<double> LIIS_isVorzZahl(WideView token) {
  const bool negative = takeSign(token);
  if (equalsIgnoringCase(token, u"nan")) return NAN;
  if (token.empty() || !(isDigit(token[0]) || token[0] == u'.')) return std::nullopt;

  std::string digits = lowerCased(token).utf8_str();
  const bool hexadecimal = digits.starts_with("0x") && !digits.starts_with("0x-");
  if (hexadecimal) digits.erase(0, 2);
  double value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(
      digits.data(), end, value, hexadecimal ? std::chars_format::hex : std::chars_format::general);
  if (stop != end || error == std::errc::invalid_argument || !std::isfinite(value)) {
    return std::nullopt;
  }
  if (error != std::errc() && !underflows(digits, hexadecimal)) return std::nullopt;
  return negative ? -value : value;
}
