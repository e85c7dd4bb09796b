// Between wide text and the code-page text of string cells, where a character that the code page
// cannot hold is written as an escape: a backslash, "U+" and four hexadecimal digits.
#pragma once

#include "platform/os/string.h"

/// Without `escape`, a character outside the code page becomes its default character.
std::string WideToCodePage(WideView text, bool escape = true);

/// The length of the code-page text with escapes, and the text itself written into room for it.
std::size_t CodePageLength(WideView text);
void WideToCodePage(WideView text, char* out);

/// Without `decode`, escapes stay the seven characters that they are.
CVyString CodePageToWide(std::string_view bytes, bool decode = true);

/// Decodes into room for `bytes.size()` units, and answers how many it wrote.
std::size_t CodePageToWide(std::string_view bytes, char16_t* out, bool decode = true);
