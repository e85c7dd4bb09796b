#include "reactors/events.h"

#include <algorithm>
#include <array>

namespace {

using namespace ReactorType;

struct Identifier {
  int id;
  WideView name;
  std::array<int, 3> acceptingTypes;  // of an event; the places left over hold 0
};

constexpr Identifier kIdentifiers[] = {
#define REACTOR_TYPE(name, id, text) {id, u##text},
#define REACTOR_EVENT(name, id, text, ...) {id, u##text, {__VA_ARGS__}},
#include "reactors/events.def"
#undef REACTOR_TYPE
#undef REACTOR_EVENT
};

constexpr int kTypes[] = {
#define REACTOR_TYPE(name, id, text) id,
#define REACTOR_EVENT(...)
#include "reactors/events.def"
#undef REACTOR_TYPE
#undef REACTOR_EVENT
};

}  // namespace

int EventNameToId(WideView name) {
  for (const Identifier& identifier : kIdentifiers) {
    if (equalsIgnoringCase(identifier.name, name)) return identifier.id;
  }
  return kUnknownEvent;
}

WideView EventIdToName(int id) {
  const Identifier* found = std::ranges::find(kIdentifiers, id, &Identifier::id);
  return found == std::end(kIdentifiers) ? WideView() : found->name;
}

std::span<const int> GetReactorTypeIds() { return kTypes; }

std::vector<int> GetSupportedEventsOfType(int type) {
  std::vector<int> events;
  for (const Identifier& event : kIdentifiers) {
    if (type != 0 && std::ranges::count(event.acceptingTypes, type) > 0) events.push_back(event.id);
  }
  return events;
}
