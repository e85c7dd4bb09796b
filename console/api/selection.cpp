#include "console/api/selection.h"

#include "console/api/api.h"
#include "console/api/object_data.h"
#include "console/host.h"
#include "console/picking.h"
#include "console/selection_filter.h"
#include "platform/sdk/wildcards.h"

OdDbObjectId ConsoleSelection::Set::GetAt(int index) const { return members[index]->objectId(); }

ConsoleSelection::Set* ConsoleSelection::find(const SelectionName& name) {
  const auto entry = sets_.find(name);
  return entry == sets_.end() ? nullptr : &entry->second;
}

SelectionName ConsoleSelection::makeSet(const Entities& entities) {
  // Counted over all documents, so that none takes another's set for its own.
  static std::uint64_t setsMade = 0;
  const SelectionName name{{++setsMade, 0}};
  Set& set = sets_[name];
  set.id = ++lastId_;
  for (OdDbObject* entity : entities) set.add(entity);
  return name;
}

HostCode ConsoleSelection::SSAddRef(const SelectionName& name) {
  Set* set = find(name);
  if (!set) return document_.fail(HostError::InvalidName);
  ++set->references;
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSFree(const SelectionName& name) {
  Set* set = find(name);
  if (!set) return document_.fail(HostError::InvalidName);
  if (--set->references <= 0) sets_.erase(name);
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSGetDbNo(const SelectionName& name, std::int32_t& number) {
  if (!find(name)) return document_.fail(HostError::InvalidName);
  ConsoleHost& host = document_.host();
  number = 0;
  while (number < host.GetDocumentCount() && host.GetDocument(number) != &document_) ++number;
  return HostCode::Ok;
}

// ---- Selecting

namespace {

bool isOnLockedLayer(const OdDbObject& entity) {
  const OdDbObject* layer = entity.database().record(Table::Layer, entity[GroupCode::Layer].text());
  return layer && (*layer)[GroupCode::Flags].integer() & LayerFlag::Locked;
}

}  // namespace

/// A method such as "X" or "W", perhaps after "+." and before options such as ":S" and ":L",
/// in any case and after any number of "_".
std::optional<ConsoleSelection::Mode> ConsoleSelection::Mode::parse(const char16_t* text) {
  QString rest = upperCased(text).trimLeft(u"_").qt();
  Mode mode;
  mode.picksOnly = rest.startsWith("+.");
  if (mode.picksOnly) rest.remove(0, 2);
  QStringList options = rest.split(':');
  mode.method = options.takeFirst();
  for (const QString& option : options) {
    if (option == "S") {
      mode.once = true;
    } else if (option == "E") {
      mode.allUnderPick = true;
    } else if (option == "L") {
      mode.skipsLocked = true;
    } else {
      return std::nullopt;
    }
  }
  return mode;
}

HostCode ConsoleSelection::SSGet(const SelectionRequest& request, SelectionName& name) {
  const std::optional<SelectionFilter> filter = SelectionFilter::parse(groupsOf(request.filter));
  if (!filter) return document_.fail(HostError::InvalidArgument);
  const std::optional<Mode> mode = Mode::parse(request.mode);
  if (!mode) return document_.fail(HostError::Unsupported);
  Entities found;
  if (const HostCode code = collect(*mode, request, found); code != HostCode::Ok) return code;
  std::erase_if(found, [&](const OdDbObject* entity) {
    return entity->isErased() || !filter->accepts(*entity) ||
           (mode->skipsLocked && isOnLockedLayer(*entity));
  });
  if (found.empty()) return HostCode::NoResult;
  name = makeSet(found);
  previous_ = std::move(found);
  return HostCode::Ok;
}

HostCode ConsoleSelection::collect(const Mode& mode, const SelectionRequest& request,
                                   Entities& found) {
  const OdDbDatabase& database = document_.database();
  const CVyString& method = mode.method;
  if (method == u"X") {
    found = database.entities();
  } else if (method == u"L") {
    if (OdDbObject* last = database.lastEntity()) found.push_back(last);
  } else if (method == u"P") {
    found = previous_;
  } else if (method == u"I") {
    found = pickFirst_;
  } else if (method == u"W" || method == u"C" || (method.empty() && request.second)) {
    if (!request.first || !request.second) return document_.fail(HostError::InvalidPoint);
    const Window kind = method == u"C" ? Window::Crossing : Window::Inside;
    found = entitiesIn(document_, *request.first, *request.second, kind);
  } else if (method == u"WP" || method == u"CP" || method == u"F") {
    std::vector<Point> points;
    for (const gxa_resbufW* point = request.points; point; point = point->next) {
      points.push_back(std::to_array(point->value.point));
    }
    if (points.size() < (method == u"F" ? 2 : 3)) return document_.fail(HostError::InvalidPoint);
    const Window kind = method == u"CP" ? Window::Crossing : Window::Inside;
    found = method == u"F" ? entitiesOnFence(document_, points)
                           : entitiesInPolygon(document_, points, kind);
  } else if (!method.empty() || request.points) {
    return document_.fail(HostError::Unsupported);
  } else if (request.first) {
    found = pickedAt(mode, *request.first);
  } else if (!pickFirst_.empty()) {
    found = pickFirst_;
    setPickFirst({});
  } else {
    return askUser(mode, found);
  }
  return HostCode::Ok;
}

ConsoleSelection::Entities ConsoleSelection::pickedAt(const Mode& mode, const Point& point) {
  if (mode.allUnderPick) return entitiesIn(document_, point, point, Window::Crossing);
  OdDbObject* entity = entityAt(document_, point);
  return entity ? Entities{entity} : Entities();
}

HostCode ConsoleSelection::askUser(const Mode& mode, Entities& found) {
  ConsoleAPI& host = document_.api();
  for (;;) {
    host.InitGet(0, mode.picksOnly ? u"" : u"ALL Last Previous Window Crossing");
    Answer answer;
    HostCode code = host.ask(InputRequest::SelectionSet, u"Select objects: ", answer);
    if (code == HostCode::NoResult) return HostCode::Ok;
    Entities more;
    if (const auto* passed = get_if<PassedEntity>(&answer)) {
      OdDbObject* object = objectNamed(document_, passed->name);
      if (object && object->isEntity() && !object->isSubEntity()) more.push_back(object);
    } else if (const auto* name = get_if<SelectionName>(&answer)) {
      if (const Set* set = find(*name)) more.assign(set->members.begin(), set->members.end());
    } else if (const auto* point = get_if<Point>(&answer)) {
      more = pickedAt(mode, *point);
    } else if (code == HostCode::Keyword) {
      code = selectByKeyword(more);
    }
    if (code != HostCode::Ok && code != HostCode::NoResult) return code;
    found.insert(found.end(), more.begin(), more.end());
    if (mode.once && !more.empty()) return HostCode::Ok;
  }
}

HostCode ConsoleSelection::selectByKeyword(Entities& found) {
  ConsoleAPI& host = document_.api();
  CVyString keyword;
  HostCode code = host.GetInput(keyword);
  if (code != HostCode::Ok) return code;
  const Mode mode{keyword == u"ALL" ? CVyString(u"X") : keyword.substr(0, 1)};
  SelectionRequest request;
  if (mode.method == u"W" || mode.method == u"C") {
    code = host.GetPoint(nullptr, u"First corner: ", request.first.emplace());
    if (code == HostCode::Ok) {
      code = host.GetCorner(*request.first, u"Opposite corner: ", request.second.emplace());
    }
  }
  return code == HostCode::Ok ? collect(mode, request, found) : code;
}

// ---- Members

HostCode ConsoleSelection::SSAdd(const EntityName& entityName, const SelectionName* name,
                                 SelectionName& result) {
  OdDbObject* entity = objectNamed(document_, entityName);
  const bool isSound = entity ? entity->isEntity() : entityName == EntityName{} && !name;
  if (!isSound || (name && !find(*name))) return document_.fail(HostError::InvalidName);
  result = name ? *name : makeSet({});
  if (entity) find(result)->add(entity);
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSMemb(const EntityName& entity, const SelectionName& name) {
  const Set* set = find(name);
  const bool isMember = set && set->present.contains(objectNamed(document_, entity, true));
  return isMember ? HostCode::Ok : document_.fail(HostError::InvalidName);
}

HostCode ConsoleSelection::SSDel(const EntityName& entity, const SelectionName& name) {
  if (const HostCode code = SSMemb(entity, name); code != HostCode::Ok) return code;
  Set& set = *find(name);
  const OdDbObject* member = objectNamed(document_, entity, true);
  set.present.erase(member);
  set.members.erase(member == set.members.back() ? set.members.end() - 1
                                                 : std::ranges::find(set.members, member));
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSLength(const SelectionName& name, std::int32_t& count) {
  const Set* set = find(name);
  if (!set) return document_.fail(HostError::InvalidName);
  count = set->GetCount();
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSName(const SelectionName& name, std::int32_t index,
                                  EntityName& entity) {
  const Set* set = find(name);
  const bool isThere = set && index >= 0 && index < set->GetCount();
  return giveName(document_, isThere ? set->members[index] : nullptr, entity);
}

// A set does not remember how its members came, so each entry is (0 entity 0): by no particular
// method, and at no particular part.
HostCode ConsoleSelection::SSNameX(gxa_resbufW** entries, const SelectionName& name,
                                   std::int32_t index) {
  const Set* set = find(name);
  if (!set || index >= set->GetCount()) return document_.fail(HostError::InvalidName);
  HostChain chain(document_.api());
  for (int i = std::max(index, 0); i < (index < 0 ? set->GetCount() : index + 1); ++i) {
    for (const int type : {GXA_LIST_BEGIN, GXA_SHORT, GXA_ENTITY, GXA_SHORT, GXA_LIST_END}) {
      gxa_resbufW* buffer = chain.append(type);
      if (!buffer) return HostCode::NoMemory;
      if (type == GXA_ENTITY) std::ranges::copy(nameOf(*set->members[i]).words, buffer->value.name);
    }
  }
  *entries = chain.take();
  return HostCode::Ok;
}

// ---- The pick-first selection

void ConsoleSelection::setPickFirst(Entities entities) {
  if (entities == pickFirst_) return;
  pickFirst_ = std::move(entities);
  odedEditor()->notify(&OdEditorReactor::pickfirstModified);
}

HostCode ConsoleSelection::SSGetFirst(std::optional<SelectionName>&,
                                      std::optional<SelectionName>& picked) {
  std::erase_if(pickFirst_, std::mem_fn(&OdDbObject::isErased));
  if (!pickFirst_.empty()) picked = makeSet(pickFirst_);
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSSetFirst(const SelectionName* name) {
  const Set* set = name ? find(*name) : nullptr;
  if (name && !set) return document_.fail(HostError::InvalidName);
  setPickFirst(set ? Entities(set->members.begin(), set->members.end()) : Entities());
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSSetFirstToAll() {
  const SelectionName all = makeSet(document_.database().entities());
  const HostCode code = SSSetFirst(&all);
  sets_.erase(all);
  return code;
}

HostCode ConsoleSelection::Remove(const SelectionName& name) {
  const Set* set = find(name);
  if (!set) return document_.fail(HostError::InvalidName);
  Entities left = pickFirst_;
  std::erase_if(left, [set](const OdDbObject* entity) { return set->present.contains(entity); });
  setPickFirst(std::move(left));
  return HostCode::Ok;
}

HostCode ConsoleSelection::RemDelAll() {
  previous_.clear();
  return RemoveAll();
}

HostCode ConsoleSelection::WcMatch(WideView text, WideView pattern) {
  constexpr std::size_t kPatternsKept = 8;
  auto& patterns = wildcardPatterns_;
  auto kept =
      std::ranges::find(patterns, pattern, [](const auto& entry) { return WideView(entry.first); });
  if (kept == patterns.end()) {
    if (patterns.size() == kPatternsKept) patterns.erase(patterns.begin());
    kept = patterns.emplace(patterns.end(), CVyString(pattern), WildcardPattern(pattern));
  }
  return kept->second.matches(text) ? HostCode::Ok : HostCode::NoResult;
}
