// The identifiers of reactor types and events, and their names.
#pragma once

#include <span>
#include <vector>

#include "platform/os/string.h"

namespace ReactorType {

enum : int {
#define REACTOR_TYPE(name, id, text) name = id,
#define REACTOR_EVENT(...)
#include "reactors/events.def"
#undef REACTOR_TYPE
#undef REACTOR_EVENT
};

}  // namespace ReactorType

namespace Event {

enum : int {
#define REACTOR_TYPE(...)
#define REACTOR_EVENT(name, id, ...) name = id,
#include "reactors/events.def"
#undef REACTOR_TYPE
#undef REACTOR_EVENT
};

}  // namespace Event

inline constexpr int kUnknownEvent = -1;

/// The identifier of an event or a type, named in any case; else `kUnknownEvent`.
int EventNameToId(WideView name);
/// Empty for an unknown identifier.
WideView EventIdToName(int id);

/// Both in ascending order. What is no type supports no event.
std::span<const int> GetReactorTypeIds();
std::vector<int> GetSupportedEventsOfType(int type);
