// Numbers in text, whatever the locale.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/os/string.h"

/// Takes an optional sign and decimal digits off the front of a text. A value beyond 32 bits gives
/// the nearest limit. Empty, with the text unchanged, when there is no digit.
std::optional<std::int32_t> takeInteger(WideView& text);

/// The value of a token that is wholly a signed integer, or wholly a signed real short of infinity.
std::optional<std::int32_t> LIIS_isVorzGZahl(WideView token);
std::optional<double> LIIS_isVorzZahl(WideView token);
