#include "console/api/buffers.h"

#include "platform/sdk/allocator.h"
#include "platform/sdk/group_codes.h"

namespace {

int outstandingBuffers = 0;

/// The value classes of the group codes. Each row holds up to its last code, from the one after
/// the row before. A lone Y or Z coordinate is a real.
constexpr struct {
  int last, valueClass;
} kGroupClasses[] = {
    {9, GXA_TEXT},     {18, GXA_POINT_3D}, {59, GXA_REAL},      {79, GXA_SHORT},
    {99, GXA_LONG},    {109, GXA_TEXT},    {112, GXA_POINT_3D}, {159, GXA_REAL},
    {169, GXA_LONG},   {209, GXA_SHORT},   {219, GXA_POINT_3D}, {269, GXA_REAL},
    {299, GXA_SHORT},  {309, GXA_TEXT},    {319, GXA_BINARY},   {329, GXA_TEXT},
    {369, GXA_ENTITY}, {389, GXA_SHORT},   {399, GXA_ENTITY},   {409, GXA_SHORT},
    {419, GXA_TEXT},   {429, GXA_LONG},    {439, GXA_TEXT},     {459, GXA_LONG},
    {469, GXA_REAL},   {479, GXA_TEXT},    {481, GXA_ENTITY},   {998, GXA_NONE},
    {1003, GXA_TEXT},  {1004, GXA_BINARY}, {1009, GXA_TEXT},    {1019, GXA_POINT_3D},
    {1059, GXA_REAL},  {1070, GXA_SHORT},  {1071, GXA_LONG},
};

}  // namespace

int ConsoleBuffers::outstanding() { return outstandingBuffers; }

gxa_resbufW* ConsoleBuffers::NewRb(int type) {
  auto* buffer = new (std::nothrow) gxa_resbufW{.type = std::int16_t(type), .value = {.point = {}}};
  outstandingBuffers += buffer != nullptr;
  return buffer;
}

HostCode ConsoleBuffers::RelRb(gxa_resbufW* chain) {
  while (chain) {
    if (holdsText(chain->type)) odrxFree(chain->value.text);
    if (GetResTypeClass(chain->type) == GXA_BINARY) odrxFree(chain->value.binary.bytes);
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
  for (const auto& [last, valueClass] : kGroupClasses) {
    if (type >= 0 && type <= last) return valueClass;
  }
  return GXA_NONE;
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
