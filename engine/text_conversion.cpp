/*
 * Converts between UTF-16 text and code-page bytes, one character at a time. Going out, a
 * character the code page lacks becomes a seven-byte escape or the default byte; coming back, an
 * escape becomes one unit again. The overloads that write into a caller's buffer check no bounds,
 * so the room must be measured first.
 */
#include "engine/text_conversion.h"

#include <charconv>

#include "platform/os/code_page.h"

namespace {

constexpr std::size_t kEscapeLength = 7;
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::optional<char16_t> escapeAtStart(std::string_view bytes) {
  if (bytes.size() < kEscapeLength || !(bytes.starts_with("\\U+") || bytes.starts_with("\\u+"))) {
    return std::nullopt;
  }
  // Parsing must stop exactly after the fourth digit, so "\U+00E9" gives 0xE9, while "\U+00G9"
  // stops early and stays plain text. Four digits cannot overflow 16 bits.
  std::uint16_t code = 0;
  const char* end = bytes.data() + kEscapeLength;
  if (std::from_chars(bytes.data() + 3, end, code, 16).ptr != end) return std::nullopt;
  return code;
}

/// Writes one character as its byte, or else as its escape or the default byte, and answers where
/// the next one goes.
char* narrowed(char16_t character, bool escape, char* out) {
  if (character < 0x80) {
    *out = char(character);
  } else if (const std::optional<char> byte = toCodePage(character); byte || !escape) {
    *out = byte.value_or(kDefaultCodePageByte);
  } else {
    *out++ = '\\';
    *out++ = 'U';
    *out++ = '+';
    // The last digit is written without advancing, so that in every branch `out` ends on the last
    // byte written.
    for (int shift = 12; shift > 0; shift -= 4) *out++ = kHexDigits[character >> shift & 15];
    *out = kHexDigits[character & 15];
  }
  return out + 1;
}

}  // namespace

std::size_t CodePageLength(WideView text) {
  std::size_t length = text.size();
  for (const char16_t character : text) {
    // One byte is already counted for the character, so its escape adds six.
    if (character >= 0x80 && !toCodePage(character)) length += kEscapeLength - 1;
  }
  return length;
}

void WideToCodePage(WideView text, char* out) {
  for (const char16_t character : text) out = narrowed(character, true, out);
}

std::string WideToCodePage(WideView text, bool escape) {
  std::string bytes(escape ? CodePageLength(text) : text.size(), 0);
  char* out = bytes.data();
  for (const char16_t character : text) out = narrowed(character, escape, out);
  return bytes;
}

std::size_t CodePageToWide(std::string_view bytes, char16_t* out, bool decode) {
  std::size_t length = 0;
  while (!bytes.empty()) {
    const auto escaped = decode && bytes[0] == '\\' ? escapeAtStart(bytes) : std::nullopt;
    out[length++] = escaped ? *escaped : fromCodePage(bytes[0]);
    bytes.remove_prefix(escaped ? kEscapeLength : 1);
  }
  return length;
}

CVyString CodePageToWide(std::string_view bytes, bool decode) {
  // No byte yields more than one unit, so the byte count is enough room before trimming.
  std::u16string wide(bytes.size(), 0);
  wide.resize(CodePageToWide(bytes, wide.data(), decode));
  return wide;
}
