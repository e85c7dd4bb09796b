// How values stand on the lines of a DXF file. What is written reads back as exactly the same.
#pragma once

#include <optional>

#include "platform/os/string.h"

/// The first version of the format whose texts are UTF-8. We save none older.
inline constexpr char16_t kUnicodeDxfVersion[] = u"AC1021";

/// The Y and the Z of a point follow under codes that are this much higher each.
inline constexpr int kNextCoordinate = 10;

/// The real of a group. Angles go between radians and degrees on the way.
void appendDxfReal(std::string& out, int code, double value);
std::optional<double> parseDxfReal(std::string_view line, int code);

void appendDxfText(std::string& out, WideView text);
/// Reads UTF-8, or else the code page.
CVyString parseDxfText(std::string_view line, bool isUtf8);
