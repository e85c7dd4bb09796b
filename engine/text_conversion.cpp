#include "engine/text_conversion.h"

#include <charconv>

#include "platform/os/code_page.h"

namespace {

constexpr std::size_t kEscapeLength = 7;

std::optional<char16_t> escapeAtStart(std::string_view bytes) {
  if (bytes.size() < kEscapeLength || !(bytes.starts_with("\\U+") || bytes.starts_with("\\u+"))) {
    return std::nullopt;
  }
  std::uint16_t code = 0;
  const char* end = bytes.data() + kEscapeLength;
  if (std::from_chars(bytes.data() + 3, end, code, 16).ptr != end) return std::nullopt;
  return code;
}

void appendEscape(std::string& bytes, char16_t character) {
  bytes += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) bytes += "0123456789ABCDEF"[character >> shift & 15];
}

}  // namespace

std::string WideToCodePage(WideView text, bool escape) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t character : text) {
    if (escape && character < 0xA0) {
      bytes += char(character);
    } else if (const std::optional<char> byte = toCodePage(character); byte || !escape) {
      bytes += byte.value_or(kDefaultCodePageByte);
    } else {
      appendEscape(bytes, character);
    }
  }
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
  std::u16string wide(bytes.size(), 0);
  wide.resize(CodePageToWide(bytes, wide.data(), decode));
  return wide;
}
