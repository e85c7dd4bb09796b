/*
 * Keeps a string of bytes and a list of reals and object ids in the groups of one database object.
 * set replaces all the groups, writing the bytes in chunks and then the values; getData joins the
 * chunks and getValues collects the values, both in stored order.
 */
#include "platform/sdk/vl_object.h"

namespace {

constexpr char16_t kType[] = u"VLOBJECT", kMarker[] = u"VLObject";

// The text is kept in binary chunks: files carry those whatever their bytes are.
constexpr int kChunk = 310, kReal = 140, kId = GroupCode::Pointer;
// 300 bytes become chunks of 127, 127 and 46; empty data gives none.
constexpr std::size_t kChunkLength = 127;

}  // namespace

OdVLObject OdVLObject::create(OdDbDatabase& database) {
  return OdVLObject(database.createObject(kType, {{GroupCode::Subclass, kMarker}}));
}

// Null and objects of another type give an empty optional.
std::optional<OdVLObject> OdVLObject::cast(OdDbObject* object) {
  if (!object || object->type() != kType) return std::nullopt;
  return OdVLObject(*object);
}

std::string OdVLObject::getData() const {
  std::string data;
  for (const Group& group : object_->groups()) {
    if (group.code == kChunk) data.append(group.bytes().begin(), group.bytes().end());
  }
  return data;
}

std::vector<OdValue> OdVLObject::getValues() const {
  std::vector<OdValue> values;
  for (const Group& group : object_->groups()) {
    if (group.code == kReal) values.emplace_back(group.real());
    if (group.code == kId) values.emplace_back(group.id());
  }
  return values;
}

void OdVLObject::set(std::string_view data, std::span<const OdValue> values) {
  Groups groups = {{GroupCode::Subclass, kMarker}};
  for (std::size_t start = 0; start < data.size(); start += kChunkLength) {
    const std::string_view chunk = data.substr(start, kChunkLength);
    groups.emplace_back(kChunk, Group::Bytes(chunk.begin(), chunk.end()));
  }
  for (const OdValue& value : values) {
    const double* real = std::get_if<double>(&value);
    // The code records which alternative the value held, and getValues relies on it.
    groups.push_back(real ? Group(kReal, *real) : Group(kId, std::get<OdDbObjectId>(value)));
  }
  object_->setGroups(std::move(groups));
}
