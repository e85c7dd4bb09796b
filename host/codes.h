// The vocabulary of the host's function interface.
#pragma once

#include <array>
#include <cstdint>

#include "host/gxa_types.h"
#include "platform/os/string.h"
#include "platform/sdk/resbuf.h"

enum class HostCode : std::int16_t {
  Ok = GXA_OK,
  NoResult = GXA_NO_RESULT,
  NoMemory = GXA_NO_MEMORY,
  Error = GXA_ERROR,
  Cancelled = GXA_CANCELLED,
  Keyword = GXA_KEYWORD,
};

/// Why the last operation answered `HostCode::Error`.
enum class HostError : std::int16_t {
  None = 0,
  InvalidName = 2,
  InvalidTable = 7,
  NothingPicked = 7,  // a pick that hit no entity
  InvalidArgument = 8,
  OutOfRange = 22,
  UnregisteredApplication = 50,
  NullResponse = 52,  // an empty answer where an entity was asked for
  InvalidPoint = 53,
  ModuleNotFound = 73,
  ModuleAlreadyLoaded = 74,
  ModuleLoadFailed = 76,
  ModuleUnloadFailed = 80,
  NoMemory = 81,
  UnknownVariable = 83,
  NotConvertible = 84,
  NoDatabase = 107,
  InvalidEntity = 122,
  DatabaseClosed = 123,
  Refused = 135,
  Unsupported = 144,
};

/// The host's name for an entity, a table record or a dictionary.
struct EntityName {
  std::array<std::uint64_t, 2> words;
  auto operator<=>(const EntityName&) const = default;
};

/// The host's name for a selection set.
struct SelectionName {
  std::array<std::uint64_t, 2> words;
  auto operator<=>(const SelectionName&) const = default;
};

using Matrix = std::array<std::array<double, 4>, 4>;
