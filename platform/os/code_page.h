// The ANSI code page, which is also the locale's: Windows-1252.
#pragma once

#include <optional>

/// Stands for a character that the code page cannot hold.
inline constexpr char kDefaultCodePageByte = '?';

/// The characters of the bytes 0x80 to 0x9F. All other bytes are their own code.
inline constexpr char16_t kCodePageSpecials[] =
    u"\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x8D\u017D\x8F"
    u"\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x9D\u017E\u0178";

constexpr char16_t fromCodePage(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code >= 0x80 && code < 0xA0 ? kCodePageSpecials[code - 0x80] : code;
}

/// The byte that holds the character exactly. None holds the controls U+0080 to U+009F: most of
/// their bytes stand for other characters, and the code page leaves the rest undefined.
constexpr std::optional<char> toCodePage(char16_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return char(character);
  if (character < 0xA0) return std::nullopt;
  for (int code = 0x80; code < 0xA0; ++code) {
    if (kCodePageSpecials[code - 0x80] == character) return char(code);
  }
  return std::nullopt;
}
