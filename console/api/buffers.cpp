#include "console/api/buffers.h"

#include <unordered_set>

#include "platform/sdk/allocator.h"
#include "platform/sdk/group_codes.h"

namespace {

int outstandingBuffers = 0;

/// The point buffers that hold two coordinates, of all documents.
std::unordered_set<const gxa_resbufW*>& flatPoints() {
  static auto& all = *new std::unordered_set<const gxa_resbufW*>;
  return all;
}

}  // namespace

int ConsoleBuffers::outstanding() { return outstandingBuffers; }

gxa_resbufW* ConsoleBuffers::NewRb(int type) {
  auto* buffer = new (std::nothrow) gxa_resbufW{.type = std::int16_t(type), .value = {.point = {}}};
  outstandingBuffers += buffer != nullptr;
  flatPoints().erase(buffer);
  return buffer;
}

HostCode ConsoleBuffers::RelRb(gxa_resbufW* chain) {
  while (chain) {
    if (holdsText(chain->type)) odrxFree(chain->value.text);
    if (GetResTypeClass(chain->type) == GXA_BINARY) odrxFree(chain->value.binary.bytes);
    flatPoints().erase(chain);
    delete std::exchange(chain, chain->next);
    --outstandingBuffers;
  }
  return HostCode::Ok;
}

std::uint8_t* ConsoleBuffers::NewBinary(std::size_t length) {
  return static_cast<std::uint8_t*>(odrxAlloc(length));
}

int ConsoleBuffers::GetResTypeClass(int type) {
  if (type >= GXA_NONE || (type < 0 && type >= GroupCode::Operator)) return type;
  switch (kindOfGroup(type)) {
    case GroupKind::Text: return GXA_TEXT;
    case GroupKind::Point: return GXA_POINT_3D;
    case GroupKind::Real: return GXA_REAL;
    case GroupKind::Short: return GXA_SHORT;
    case GroupKind::Long: return GXA_LONG;
    case GroupKind::Binary: return GXA_BINARY;
    case GroupKind::Id: return GXA_ENTITY;
    default: return GXA_NONE;
  }
}

int ConsoleBuffers::GetBufferClass(const gxa_resbufW& buffer) {
  const int valueClass = GetResTypeClass(buffer.type);
  const bool isFlat = valueClass == GXA_POINT_3D && flatPoints().contains(&buffer);
  return isFlat ? GXA_POINT_2D : valueClass;
}

void ConsoleBuffers::markFlat(const gxa_resbufW& buffer) { flatPoints().insert(&buffer); }

// A group takes a byte for its code, and a text or a chunk two more for its length. An application
// is kept as a reference, so the length of its name does not count.
HostCode ConsoleBuffers::XdSize(const gxa_resbufW* chain, std::int32_t& size) {
  std::size_t bytes = 0;
  for (; chain; chain = chain->next) {
    if (chain->type == GroupCode::ExtendedData) continue;
    if (chain->type < GroupCode::FirstExtended) return HostCode::Error;
    const bool isName = chain->type == GroupCode::Application;
    switch (isName ? GroupKind::Short : kindOfGroup(chain->type)) {
      case GroupKind::Text: bytes += 3 + textOf(*chain).size() * sizeof(char16_t); break;
      case GroupKind::Binary: bytes += 3 + std::size_t(chain->value.binary.length); break;
      case GroupKind::Point: bytes += 1 + sizeof(Point); break;
      case GroupKind::Real: bytes += 1 + sizeof(double); break;
      case GroupKind::Long: bytes += 1 + sizeof(std::int32_t); break;
      case GroupKind::Short: bytes += 1 + sizeof(std::int16_t); break;
      default: return HostCode::Error;
    }
  }
  size = std::int32_t(bytes);
  return std::in_range<std::int32_t>(bytes) ? HostCode::Ok : HostCode::Error;
}

bool ConsoleBuffers::holdsText(int type) {
  return type == GroupCode::Operator || type == GXA_FUNCTION || GetResTypeClass(type) == GXA_TEXT;
}

OdResBuf::Value ConsoleBuffers::valueOf(const gxa_resbufW& buffer) {
  if (holdsText(buffer.type)) return CVyString(textOf(buffer));
  const auto& value = buffer.value;
  switch (GetResTypeClass(buffer.type)) {
    case GXA_T: return true;
    case GXA_NIL: return false;
    case GXA_SHORT: return std::int32_t{value.int16};
    case GXA_LONG: return value.int32;
    case GXA_REAL:
    case GXA_ANGLE: return value.real;
    case GXA_POINT_2D:
    case GXA_POINT_3D:
    case GXA_ORIENTATION: return std::to_array(value.point);
    case GroupCode::EntityName:
    case GroupCode::EntityReference:
    case GXA_ENTITY:
    case GXA_SELECTION: return std::to_array(value.name);
    case GXA_BINARY:
      return OdResBuf::Bytes(value.binary.bytes, value.binary.bytes + value.binary.length);
    default: return {};
  }
}

HostCode ConsoleBuffers::ResbufToOdResBuf(const gxa_resbufW* chain, OdSmartPtr<OdResBuf>& out) {
  OdResBuf head(GXA_NONE, {});
  for (OdResBuf* last = &head; chain; chain = chain->next) {
    last = last->setNext(OdResBuf::newRb(chain->type, valueOf(*chain)));
  }
  out = head.next();
  return out ? HostCode::Ok : HostCode::NoResult;
}
