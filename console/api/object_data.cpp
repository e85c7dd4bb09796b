#include "console/api/object_data.h"

#include <ranges>

#include "console/api/buffers.h"

namespace {

using Bytes = Group::Bytes;

GroupKind kindInChain(int code) {
  if (code == GroupCode::EntityName || code == GroupCode::EntityReference) return GroupKind::Id;
  return code == GroupCode::Operator ? GroupKind::Text : kindOfGroup(code);
}

Group::Value valueOf(const gxa_resbufW& buffer) {
  const auto& value = buffer.value;
  switch (kindInChain(buffer.type)) {
    case GroupKind::Text: return CVyString(textOf(buffer));
    case GroupKind::Point: return std::to_array(value.point);
    case GroupKind::Real: return value.real;
    case GroupKind::Short: return value.int16;
    case GroupKind::Long: return value.int32;
    case GroupKind::Binary:
      return Bytes(value.binary.bytes, value.binary.bytes + value.binary.length);
    case GroupKind::Id: return CVyAPI::GetObjectId({std::to_array(value.name)});
    default: return 0;
  }
}

/// A buffer holds only so many bytes, so a long run takes several.
bool appendBytes(CVyBufferAPI& host, HostChain& chain, int code,
                 std::span<const std::uint8_t> rest) {
  do {
    const auto chunk = rest.first(std::min<std::size_t>(rest.size(), INT16_MAX));
    gxa_resbufW* buffer = chain.append(code);
    if (!buffer || !(buffer->value.binary.bytes = host.NewBinary(chunk.size() + 1))) return false;
    buffer->value.binary.length = std::int16_t(chunk.size());
    std::ranges::copy(chunk, buffer->value.binary.bytes);
    rest = rest.subspan(chunk.size());
  } while (!rest.empty());
  return true;
}

bool append(CVyBufferAPI& host, HostChain& chain, const Group& group) {
  const GroupKind kind = kindInChain(group.code);
  if (kind == GroupKind::Text) return chain.appendText(group.text(), group.code);
  if (kind == GroupKind::Binary) return appendBytes(host, chain, group.code, group.bytes());
  gxa_resbufW* buffer = chain.append(group.code);
  if (!buffer) return false;
  auto& value = buffer->value;
  switch (kind) {
    case GroupKind::Point:
      std::ranges::copy(group.point(), value.point);
      if (group.flat) ConsoleBuffers::markFlat(*buffer);
      break;
    case GroupKind::Real: value.real = group.real(); break;
    case GroupKind::Short: value.int16 = std::int16_t(group.integer()); break;
    case GroupKind::Long: value.int32 = group.integer(); break;
    case GroupKind::Id: std::ranges::copy(CVyAPI::GetADSName(group.id()).words, value.name); break;
    default: break;
  }
  return true;
}

}  // namespace

ObjectData::ObjectData(const gxa_resbufW* chain) {
  Groups all = groupsOf(chain);
  const Group* typeGroup = findGroup(all, GroupCode::Type);
  const Group* idGroup = findGroup(all, GroupCode::EntityName);
  if (typeGroup) type = upperCased(typeGroup->text());
  if (idGroup) id = idGroup->id();
  const OdDbObject* object = id.openObject();
  const WideView knownType = type.empty() && object ? object->type() : type;

  Groups extended;
  bool isExtended = false;
  groups.reserve(all.size());
  for (Group& group : all) {
    // Groups of the object's own may follow the extended data.
    isExtended = group.code == GroupCode::Application ||
                 (isExtended && group.code >= GroupCode::FirstExtended);
    if (group.code == GroupCode::LayoutName && knownType != u"XRECORD") {
      layout = group.text();
    } else if (&group != typeGroup && (group.code >= 0 || group.code < GroupCode::ExtendedData)) {
      (isExtended ? extended : groups).push_back(std::move(group));
    }
  }
  envelope = takeEnvelope(knownType, groups);
  envelope.xData = std::move(extended);
}

Groups groupsOf(const gxa_resbufW* chain) {
  Groups groups;
  for (; chain; chain = chain->next) groups.emplace_back(chain->type, valueOf(*chain));
  return groups;
}

gxa_resbufW* chainOf(CVyBufferAPI& host, GroupSpan groups) {
  HostChain chain(host);
  for (const Group& group : groups) {
    if (!append(host, chain, group)) return nullptr;
  }
  return chain.take();
}

Groups describe(const OdDbObject& object) {
  Groups list;
  list.reserve(object.groups().size() + 6);
  list.emplace_back(GroupCode::EntityName, object.objectId());
  appendWithEnvelope(list, object);
  if (CVyString layout = layoutOf(object); !layout.empty()) {
    const auto layer = std::ranges::find(list, GroupCode::Layer, &Group::code);
    list.emplace(layer, GroupCode::LayoutName, std::move(layout));
  }
  const OdDbObject* owner = object.owner();
  if (owner && &object == owner->opener()) {
    const OdDbObject* first = owner->memberAfter(nullptr);
    list.emplace_back(GroupCode::EntityReference,
                      (first ? first : owner->terminator())->objectId());
  } else if (object.isSubEntity() && &object == owner->terminator()) {
    list.emplace_back(GroupCode::EntityReference, owner->objectId());
  }
  return list;
}

CVyString layoutOf(const OdDbObject& entity) {
  const OdDbObject* block = entity.owner();
  if (!entity.isEntity() || entity.isSubEntity() || &entity == block->opener()) return {};
  const OdDbObject* layout = (*block)[GroupCode::Pointer].id().openObject();
  if (!layout || layout->type() != u"LAYOUT") return {};
  // An earlier group of that code names the page set-up.
  const auto groups = std::views::reverse(layout->groups());
  const auto name = std::ranges::find(groups, GroupCode::Text, &Group::code);
  return name == groups.end() ? CVyString() : name->text();
}

HostCode giveName(ConsoleDocument& document, const OdDbObject* object, EntityName& name) {
  if (!object) return document.fail(HostError::InvalidName);
  name = nameOf(*object);
  return HostCode::Ok;
}

HostCode attempt(ConsoleDocument& document, const std::function<void()>& change) {
  try {
    change();
    return HostCode::Ok;
  } catch (const OdError& error) {
    const bool unregistered = error.code() == eUnregisteredApplication;
    return document.fail(unregistered ? HostError::UnregisteredApplication : HostError::Refused);
  }
}
