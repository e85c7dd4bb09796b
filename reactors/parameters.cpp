#include "reactors/parameters.h"

#include <bit>

#include "activex/automation.h"
#include "builtins/builtin.h"
#include "reactors/automation_objects.h"

namespace {

namespace Item {

enum {
  Text = 5005,
  Point = 5009,
  Integer = 5010,
  Truth = 290,
  Real = 5001,
  // An item of these has no value. A `Packed` item follows it, with the value's bytes in chunks.
  Database = 1100,
  Document = 1101,
  Matrix = 1102,
  Opaque = 1104,  // which programs see as nil
  Window = 1105,
  ObjectId = 1106,
  Object = 1107,  // which programs see as its automation object, when it has one
  ObjectIds = 5019,
  Packed = 5023,
  Chunk = 310,
};

}  // namespace Item

constexpr std::size_t kChunkSize = 8;

ParameterChain prepend(int code, OdResBuf::Value value, ParameterChain rest) {
  ParameterChain item = OdResBuf::newRb(code, std::move(value));
  item->setNext(std::move(rest));
  return item;
}

ParameterChain chunksOf(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  const auto chunk = bytes.first(std::min(bytes.size(), kChunkSize));
  return prepend(Item::Chunk, OdResBuf::Bytes(chunk.begin(), chunk.end()),
                 chunksOf(bytes.subspan(chunk.size())));
}

template <class T>
ParameterChain PackBinaryParameter(int code, const T& value, ParameterChain rest) {
  // A database or a document travels as the bytes of its pointer.
  // NOLINTNEXTLINE(bugprone-sizeof-expression)
  const auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
  return prepend(code, {}, prepend(Item::Packed, chunksOf(bytes), std::move(rest)));
}

/// The value that was packed behind an item, for the types that fill one chunk.
template <class T>
T unpacked(const OdResBuf& item) {
  const ParameterChain& chunk = std::get<ParameterChain>(item.next()->value());
  std::array<std::uint8_t, kChunkSize> bytes;
  std::ranges::copy(std::get<OdResBuf::Bytes>(chunk->value()), bytes.begin());
  return std::bit_cast<T>(bytes);
}

/// Leaves the slot empty for an item that is no value of its own.
LispStatus itemToLisp(const OdResBuf& item, tagnode** out, CVyLISPImpl& engine) {
  switch (item.restype()) {
    case Item::Text: return answer(out, engine, std::get<CVyString>(item.value()));
    case Item::Point: return answer(out, engine, std::get<Point>(item.value()));
    case Item::Integer: return answer(out, engine, std::get<std::int32_t>(item.value()));
    case Item::Truth: return answer(out, engine, std::get<bool>(item.value()));
    case Item::Real: return answer(out, engine, std::get<double>(item.value()));
    case Item::Database:
      return answerObject(out, engine, dispatchOfDatabase(unpacked<OdDbDatabase*>(item)));
    case Item::Document: return answerObject(out, engine, dispatchOfActiveDocument());
    case Item::Matrix:
    case Item::Opaque: return answerNil(out, engine);
    case Item::Window: return answer(out, engine, std::int32_t(unpacked<WindowHandle>(item).value));
    case Item::ObjectId:
      return answer(out, engine, CVyAPI::GetADSName(unpacked<OdDbObjectId>(item)));
    case Item::Object: {
      const OdDbObjectId id = unpacked<OdDbObjectId>(item);
      if (const ComPtr<IDispatch> object = DispatchOfObjectId(id)) {
        return answerObject(out, engine, object);
      }
      return answer(out, engine, CVyAPI::GetADSName(id));
    }
    default: return LispStatus::Ok;
  }
}

}  // namespace

ParameterChain prependParameter(const CVyString& text, ParameterChain rest) {
  return prepend(Item::Text, text, std::move(rest));
}
ParameterChain prependParameter(std::int32_t integer, ParameterChain rest) {
  return prepend(Item::Integer, integer, std::move(rest));
}
ParameterChain prependParameter(bool truth, ParameterChain rest) {
  return prepend(Item::Truth, truth, std::move(rest));
}
ParameterChain prependParameter(const Point& point, ParameterChain rest) {
  return prepend(Item::Point, point, std::move(rest));
}
ParameterChain prependParameter(const OdDbDatabase* database, ParameterChain rest) {
  return PackBinaryParameter(Item::Database, database, std::move(rest));
}
ParameterChain prependParameter(const CVyDocument* document, ParameterChain rest) {
  return PackBinaryParameter(Item::Document, document, std::move(rest));
}
ParameterChain prependParameter(const OdGeMatrix3d& matrix, ParameterChain rest) {
  return PackBinaryParameter(Item::Matrix, matrix, std::move(rest));
}
ParameterChain prependParameter(WindowHandle window, ParameterChain rest) {
  return PackBinaryParameter(Item::Window, window, std::move(rest));
}
ParameterChain prependParameter(OdDbObjectId id, ParameterChain rest) {
  return PackBinaryParameter(Item::ObjectId, id, std::move(rest));
}
ParameterChain prependParameter(NoObjectIds ids, ParameterChain rest) {
  return PackBinaryParameter(Item::ObjectIds, ids, std::move(rest));
}

LispStatus parametersToLisp(const OdResBuf* parameters, tagnode** out, CVyLISPImpl& engine) {
  ListBuilder list(engine);
  for (const OdResBuf* item = parameters; item; item = item->next().get()) {
    VY_TRY(itemToLisp(*item, list.next(), engine));
  }
  return list.finish(out);
}
