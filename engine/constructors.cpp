// The constructors of cells that are not inline.

#include "engine/device.h"
#include "engine/owners.h"
#include "engine/text_conversion.h"

namespace {

template <class Text>
Text upToZero(Text text) {
  return text.substr(0, text.find(typename Text::value_type{}));
}

LispStatus asLiteral(tagnode** string, LispStatus made) {
  VY_TRY(made);
  (*string)->flags |= CellFlag::Literal;
  return LispStatus::Ok;
}

/// Where the two forms of a new text go, each with room for its end.
struct TextRoom {
  char* narrow;
  char16_t* wide;
  std::uint32_t* wideLength;  // null for a text in the cell, whose end alone tells its length
};

/// A string cell with room for a text of `narrowLength` bytes, which is never shorter than its wide
/// form. The caller writes both forms.
LispStatus newText(CVyLISPImpl& engine, tagnode** out, std::size_t narrowLength, TextRoom& room) {
  if (narrowLength > kMaxTextLength) return LispStatus::NoMemory;
  if (narrowLength < sizeof(InlineText::narrow)) {
    VY_TRY(engine.LISV_getNode(out, Node_Type::STR_SHORT));
    room = {(*out)->as.inlineText.narrow, (*out)->as.inlineText.wide, nullptr};
    return LispStatus::Ok;
  }
  SharedText* shared = SharedText::allocate(narrowLength);
  if (!shared) return LispStatus::NoMemory;
  if (const LispStatus status = engine.LISV_getNode(out, Node_Type::STR);
      status != LispStatus::Ok) {
    shared->release();
    return status;
  }
  (*out)->flags = CellFlag::Payload;
  (*out)->as.sharedText = shared;
  room = {shared->narrow(), shared->wide(), &shared->wideLength};
  return LispStatus::Ok;
}

/// Writes the wide form that the code-page form in the room reads as.
void storeWide(const TextRoom& room, std::size_t narrowLength) {
  const std::size_t length = CodePageToWide(std::string_view(room.narrow, narrowLength), room.wide);
  room.wide[length] = 0;
  if (room.wideLength) *room.wideLength = std::uint32_t(length);
}

/// Copies a text into both forms at once, as the same units. Most texts are plain, ASCII without a
/// zero or a backslash, and then that is all there is to do; answers whether this one was.
template <class Unit>
bool copiedPlain(std::basic_string_view<Unit> text, const TextRoom& room) {
  bool plain = true;
  std::size_t length = 0;
  for (const Unit unit : text) {
    const unsigned code = std::make_unsigned_t<Unit>(unit);
    plain &= code != 0 && code < 0x80 && code != '\\';
    room.narrow[length] = char(code);
    room.wide[length++] = char16_t(code);
  }
  room.narrow[length] = 0;
  room.wide[length] = 0;
  if (room.wideLength) *room.wideLength = std::uint32_t(length);
  return plain;
}

}  // namespace

LispStatus CVyLISPImpl::LISV_newNodeULongF(tagnode** out, std::uint64_t value) {
  VY_TRY(LISV_getNode(out, Node_Type::ULONG));
  (*out)->as.ulong = value;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeEname(tagnode** out, const EntityName& name) {
  VY_TRY(LISV_getNode(out, Node_Type::ENAME));
  (*out)->as.entity = name;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeAS(tagnode** out, const SelectionName& name) {
  Chain set(*this);
  VY_TRY(LISV_getNode(set.out(), Node_Type::PICKSET));
  if (const HostCode code = api(*this).SSAddRef(name); code != HostCode::Ok) {
    return LIAF_transGXAStatus(out, code);
  }
  set->as.selection = name;
  set->flags = CellFlag::Payload;
  return set.finish(out);
}

LispStatus CVyLISPImpl::LISV_newNodeVariantBool(tagnode** out, std::int16_t value) {
  VY_TRY(LISV_getNode(out, Node_Type::VARIANTBOOL));
  (*out)->as.variantBool = value;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeVariantNull(tagnode** out) {
  return LISV_getNode(out, Node_Type::VARIANTNULL);
}

LispStatus CVyLISPImpl::LISV_newNodeAStr(tagnode** out, std::string_view bytes) {
  bytes = upToZero(bytes);
  TextRoom room;
  VY_TRY(newText(*this, out, bytes.size(), room));
  if (!copiedPlain(bytes, room)) storeWide(room, bytes.size());
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeAString(tagnode** out, std::string_view bytes) {
  return asLiteral(out, LISV_newNodeAStr(out, bytes));
}

// The wide form is the one that the code-page form reads as, so that an escape which a program
// spells out stands for its character, as it does in a file.
LispStatus CVyLISPImpl::LISV_newNodeWStr(tagnode** out, WideView text) {
  TextRoom room;
  VY_TRY(newText(*this, out, text.size(), room));
  if (copiedPlain(text, room)) return LispStatus::Ok;
  LISV_clear_Result(out);

  text = upToZero(text);
  const std::size_t narrowLength = CodePageLength(text);
  VY_TRY(newText(*this, out, narrowLength, room));
  WideToCodePage(text, room.narrow);
  room.narrow[narrowLength] = 0;
  storeWide(room, narrowLength);
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeWString(tagnode** out, WideView text) {
  return asLiteral(out, LISV_newNodeWStr(out, text));
}

LispStatus CVyLISPImpl::LISV_newNodeVLError(tagnode** out, WideView message) {
  VY_TRY(LISV_newNodeWStr(out, message));
  (*out)->type = Node_Type::VLERROR;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeVar(tagnode** out, tagnode* symbol) {
  VY_TRY(LISV_getNode(out, Node_Type::VAR));
  (*out)->car = share(symbol);
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeV(tagnode** out, WideView name) {
  tagnode* symbol;
  VY_TRY(LISV_newNodeSym(&symbol, name));
  return LISV_newNodeVar(out, symbol);
}

LispStatus CVyLISPImpl::LISV_newNodeCopyElementQut(tagnode** out, const tagnode* value) {
  ListBuilder form(*this);
  VY_TRY(LISV_newNodeVar(form.next(), quoteSymbol_));
  VY_TRY(form.appendCopy(value));
  return form.finish(out);
}

LispStatus CVyLISPImpl::LISV_newNodeFun(tagnode** out, const tagFNCINFO* record) {
  const bool takesForms =
      record->kind == BuiltinKind::AllButFirst || record->kind == BuiltinKind::Assignment;
  VY_TRY(LISV_getNode(out, takesForms ? Node_Type::SUBR_F : Node_Type::SUBR_V));
  (*out)->as.record = record;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeFILE(tagnode** out, std::unique_ptr<CVyLispIODevice> device) {
  const int sourceId = RegisterLispFilename(device->canonicalPath());
  Chain file(*this);
  VY_TRY(LISV_getNode(file.out(), Node_Type::FILE));
  VY_TRY(LISV_getNode(&file->car, Node_Type::FILEDESC));
  file->car->flags = CellFlag::Payload;
  file->car->as.file = {device.release(), sourceId};
  return file.finish(out);
}

LispStatus CVyLISPImpl::LISV_newNodeDlg(tagnode** out, void* handle) {
  VY_TRY(LISV_getNode(out, Node_Type::DIALOG));
  (*out)->as.dialog = handle;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeVLReactor(tagnode** out, ReactorId reactor) {
  VY_TRY(LISV_getNode(out, Node_Type::VLREACTOR));
  (*out)->as.reactor = reactor;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_newNodeNDListe(tagnode** out, std::span<const double> values) {
  ListBuilder list(*this);
  for (const double value : values) VY_TRY(LISV_newNodeDoublF(list.next(), value));
  return list.finish(out);
}

LispStatus CVyLISPImpl::LISV_newNode2DListe(tagnode** out, const Point& point) {
  return LISV_newNodeNDListe(out, std::span(point).first(2));
}

LispStatus CVyLISPImpl::LISV_newNode3DListe(tagnode** out, const Point& point) {
  return LISV_newNodeNDListe(out, point);
}

LispStatus CVyLISPImpl::LISV_newNodeMatrix(tagnode** out, const Matrix& matrix) {
  ListBuilder rows(*this);
  for (const auto& row : matrix) VY_TRY(LISV_newNodeNDListe(rows.next(), row));
  return rows.finish(out);
}

LispStatus CVyLISPImpl::LISV_newNodeBinListe(tagnode** out, const gxa_binaryW& chunk) {
  if (chunk.length > 0 && !chunk.bytes) return LispStatus::InvalidParameter;
  ListBuilder list(*this);
  for (int i = 0; i < chunk.length; ++i) VY_TRY(LISV_newNodeIntF(list.next(), chunk.bytes[i]));
  return list.finish(out);
}
