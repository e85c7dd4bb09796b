// The constructors of cells that are not inline.

#include "engine/device.h"
#include "engine/owners.h"
#include "engine/text_conversion.h"
#include "platform/os/code_page.h"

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

  /// Ends both forms, a plain text that is as long in both.
  void endPlain(tagnode* string, std::size_t length) const {
    narrow[length] = 0;
    wide[length] = 0;
    if (wideLength) *wideLength = std::uint32_t(length);
    string->flags |= CellFlag::Plain;
  }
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

template <class Unit>
bool isPlainUnit(Unit unit) {
  const auto code = std::make_unsigned_t<Unit>(unit);
  return code != 0 && code < 0x80 && code != '\\';
}

/// Copies units into both forms, and answers whether they were all plain.
template <class Unit>
bool copiedUnits(const Unit* __restrict units, std::size_t count, char* __restrict narrow,
                 char16_t* __restrict wide) {
  unsigned faults = 0;
  for (std::size_t i = 0; i < count; ++i) {
    faults |= !isPlainUnit(units[i]);
    narrow[i] = char(units[i]);
    wide[i] = char16_t(std::make_unsigned_t<Unit>(units[i]));
  }
  return !faults;
}

/// Copies a text into both forms at once, as the same units. Most texts are plain, and then that is
/// all there is to do; answers whether this one was. Blocks of a fixed size let the compiler use
/// vector instructions.
template <class Unit>
bool copiedPlain(std::basic_string_view<Unit> text, tagnode* string, const TextRoom& room) {
  constexpr std::size_t kBlock = 8;
  const std::size_t length = text.size();
  bool plain = true;
  std::size_t at = 0;
  for (; at + kBlock <= length; at += kBlock) {
    plain &= copiedUnits(text.data() + at, kBlock, room.narrow + at, room.wide + at);
  }
  plain &= copiedUnits(text.data() + at, length - at, room.narrow + at, room.wide + at);
  room.narrow[length] = 0;
  if (!plain) return false;
  room.endPlain(string, length);
  return true;
}

/// Copies a text that the code page holds character by character, without a backslash that could
/// begin an escape or a zero that would end it, into both forms; answers whether it could.
bool copiedInCodePage(WideView text, const TextRoom& room) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::optional<char> byte = toCodePage(text[i]);
    if (!byte || *byte == 0 || *byte == '\\') return false;
    room.narrow[i] = *byte;
    room.wide[i] = text[i];
  }
  room.narrow[text.size()] = 0;
  room.wide[text.size()] = 0;
  if (room.wideLength) *room.wideLength = std::uint32_t(text.size());
  return true;
}

/// Copies a part of a plain text into both forms from `at` on, and answers its length. The wide
/// form is as long as the narrow one, which is the cheaper to measure.
[[gnu::always_inline]] inline std::size_t copyPlain(const TextPart& part, const TextRoom& room,
                                                    std::size_t at) {
  const std::string_view whole = narrowText(part.string), narrow = part.of(whole);
  // A part as short as a text in a cell costs less to copy unit by unit than by calls.
  if (narrow.size() < sizeof(InlineText::narrow)) {
    for (std::size_t i = 0; i < narrow.size(); ++i) {
      room.wide[at + i] = room.narrow[at + i] = narrow[i];
    }
  } else {
    std::memcpy(room.narrow + at, narrow.data(), narrow.size());
    std::memcpy(room.wide + at, wideUnits(part.string) + (narrow.data() - whole.data()),
                narrow.size() * sizeof(char16_t));
  }
  return narrow.size();
}

/// Whether each unit of a text's wide form stands for the byte at the same place in its code-page
/// form, as it does unless an escape was read. Then no part of the text holds an escape either, and
/// a part copies form by form.
bool isAligned(const tagnode* string) { return narrowText(string).size() == text(string).size(); }

/// Copies a part of an aligned text into both forms from `at` on, and answers whether it was plain.
bool copiedAligned(const TextPart& part, const TextRoom& room, std::size_t at) {
  const std::string_view whole = narrowText(part.string), narrow = part.of(whole);
  std::memcpy(room.wide + at, wideUnits(part.string) + (narrow.data() - whole.data()),
              narrow.size() * sizeof(char16_t));
  unsigned faults = 0;
  for (std::size_t i = 0; i < narrow.size(); ++i) {
    faults |= !isPlainUnit(narrow[i]);
    room.narrow[at + i] = narrow[i];
  }
  return !faults;
}

/// Joins parts of aligned texts form by form, and says whether it could: not where a join could
/// spell out an escape, which only a backslash begins, and which the wide form must then read as
/// its character.
LispStatus joinedAligned(CVyLISPImpl& engine, tagnode** out, const auto& parts, bool& done) {
  done = false;
  const bool several = std::ranges::distance(parts) > 1;
  std::size_t length = 0;
  for (const TextPart& part : parts) {
    if (!isAligned(part.string)) return LispStatus::Ok;
    const std::string_view narrow = part.of(narrowText(part.string));
    if (several && narrow.find('\\') != narrow.npos) return LispStatus::Ok;
    length += narrow.size();
  }
  TextRoom room;
  VY_TRY(newText(engine, out, length, room));
  std::size_t at = 0;
  bool plain = true;
  for (const TextPart& part : parts) {
    plain &= copiedAligned(part, room, at);
    at += part.of(narrowText(part.string)).size();
  }
  room.narrow[length] = 0;
  room.wide[length] = 0;
  if (room.wideLength) *room.wideLength = std::uint32_t(length);
  if (plain) (*out)->flags |= CellFlag::Plain;
  (*out)->flags |= CellFlag::Literal;
  done = true;
  return LispStatus::Ok;
}

/// Joins the parts of texts in the form that `textOf` gives, and makes a string of the result.
template <class Text>
LispStatus joinedSlowly(CVyLISPImpl& engine, tagnode** out, const auto& parts, auto textOf) {
  std::size_t length = 0;
  for (const TextPart& part : parts) length += part.of(textOf(part.string)).size();
  if (length > kMaxTextLength) return LispStatus::NoMemory;
  Text joined;
  joined.reserve(length);
  for (const TextPart& part : parts) joined += part.of(textOf(part.string));
  if constexpr (std::same_as<Text, std::string>) {
    return engine.LISV_newNodeAString(out, joined);
  } else {
    return engine.LISV_newNodeWString(out, joined);
  }
}

LispStatus joined(CVyLISPImpl& engine, tagnode** out, const auto& parts, TextUnits units) {
  if (!std::ranges::all_of(parts, [](const TextPart& part) { return isPlain(part.string); })) {
    bool done;
    VY_TRY(joinedAligned(engine, out, parts, done));
    if (done) return LispStatus::Ok;
    if (units == TextUnits::Bytes) {
      return joinedSlowly<std::string>(engine, out, parts,
                                       [](const tagnode* string) { return narrowText(string); });
    }
    return joinedSlowly<std::u16string>(engine, out, parts,
                                        [](const tagnode* string) { return text(string); });
  }
  std::size_t length = 0;
  for (const TextPart& part : parts) length += part.of(narrowText(part.string)).size();
  TextRoom room;
  VY_TRY(newText(engine, out, length, room));
  std::size_t at = 0;
  for (const TextPart& part : parts) at += copyPlain(part, room, at);
  room.endPlain(*out, length);
  (*out)->flags |= CellFlag::Literal;
  return LispStatus::Ok;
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
  if (!copiedPlain(bytes, *out, room)) storeWide(room, bytes.size());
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
  if (copiedPlain(text, *out, room) || copiedInCodePage(text, room)) return LispStatus::Ok;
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

LispStatus CVyLISPImpl::newPlacedString(tagnode** out, WideView text) {
  Chain made(*this);
  VY_TRY(LISV_newNodeWString(made.out(), text));
  if (made->type == Node_Type::STR_SHORT) {
    const std::string_view narrow = narrowText(made);
    const WideView wide = ::text(made);
    SharedText* shared = SharedText::allocate(narrow.size());
    if (!shared) return LispStatus::NoMemory;
    std::ranges::copy(narrow, shared->narrow());
    shared->narrow()[narrow.size()] = 0;
    std::ranges::copy(wide, shared->wide());
    shared->wide()[wide.size()] = 0;
    shared->wideLength = std::uint32_t(wide.size());
    made->type = Node_Type::STR;
    made->flags |= CellFlag::Payload;
    made->as.sharedText = shared;
  }
  *out = made.take();
  return LispStatus::Ok;
}

// A part of a plain text is plain, and so is a join of such parts: they copy form by form.
LispStatus CVyLISPImpl::newJoinedText(tagnode** out, std::span<const TextPart> parts,
                                      TextUnits units) {
  return joined(*this, out, parts, units);
}

// One part needs no second pass to be measured.
LispStatus CVyLISPImpl::newTextPart(tagnode** out, const TextPart& part, TextUnits units) {
  if (!isPlain(part.string)) return joined(*this, out, std::span(&part, 1), units);
  const std::size_t length = part.of(narrowText(part.string)).size();
  TextRoom room;
  VY_TRY(newText(*this, out, length, room));
  copyPlain(part, room, 0);
  room.endPlain(*out, length);
  (*out)->flags |= CellFlag::Literal;
  return LispStatus::Ok;
}

// The texts up to the first argument that is no text, measured in one pass.
LispStatus CVyLISPImpl::newJoinedText(tagnode** out, const tagnode* strings) {
  std::size_t length = 0;
  bool plain = true;
  const tagnode* end = strings;
  for (; isString(end); end = end->cdr) {
    length += narrowText(end).size();
    plain &= isPlain(end);
  }
  if (!plain) {
    const auto texts =
        chain(const_cast<tagnode*>(strings)) |
        std::views::take_while([end](const tagnode* cell) { return cell != end; }) |
        std::views::transform([](const tagnode* string) { return TextPart{string}; });
    return joined(*this, out, texts, TextUnits::Bytes);
  }
  TextRoom room;
  VY_TRY(newText(*this, out, length, room));
  std::size_t at = 0;
  for (const tagnode* string = strings; string != end; string = string->cdr) {
    at += copyPlain({string}, room, at);
  }
  room.endPlain(*out, length);
  (*out)->flags |= CellFlag::Literal;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::newTranslatedText(tagnode** out, const tagnode* string,
                                          const AsciiTable& table) {
  const std::string_view units = narrowText(string);
  TextRoom room;
  VY_TRY(newText(*this, out, units.size(), room));
  for (std::size_t i = 0; i < units.size(); ++i) {
    room.wide[i] = room.narrow[i] = table[std::size_t(units[i])];
  }
  room.endPlain(*out, units.size());
  (*out)->flags |= CellFlag::Literal;
  return LispStatus::Ok;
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
  (*out)->as.builtin = {record, record->shortcut};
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
