// Between LISP values and the host's chains of result buffers.

#include "engine/add_ons.h"
#include "engine/owners.h"
#include "platform/os/stack.h"
#include "platform/sdk/group_codes.h"

namespace {

using Buffers = const gxa_resbufW*;

// A list of more than 32767 bytes is refused as a whole in LIAF_getBinary; it is not split over
// several chunks.
constexpr int kLongestChunk = INT16_MAX;

template <class... Classes>
bool isOneOf(int valueClass, Classes... classes) {
  return ((valueClass == classes) || ...);
}

/// Whether a class is a result type, as opposed to a group code that is its own class.
bool isResultType(int valueClass) {
  return valueClass >= GXA_NONE && valueClass <= GXA_FUNCTION &&
         !isOneOf(valueClass, 5012, 5013, 5015);
}

/// The group codes that hold texts and names, as the classes of their values.
int resolved(int valueClass) {
  // These codes count as text whatever class the host gives them, so convLisp2Resbuf accepts a
  // string under them and keeps the code as the buffer's type.
  if (isOneOf(valueClass, GroupCode::Type, GroupCode::Operator)) return GXA_TEXT;
  if (isOneOf(valueClass, GroupCode::EntityName, GroupCode::EntityReference)) return GXA_ENTITY;
  return valueClass;
}

/// The class of a buffer type.
int classOf(CVyLISPImpl& engine, int type) {
  // The name of an application is kept as a class of its own, without asking the host. The readers
  // depend on this to tell where extended data starts its next application, or that a name stands
  // where none may.
  return type == GroupCode::Application ? type : resolved(api(engine).GetResTypeClass(type));
}

/// The class of one buffer's value, which may differ from that of its type.
int classOf(CVyLISPImpl& engine, const gxa_resbufW& buffer) {
  if (buffer.type == GroupCode::Application) return buffer.type;
  return resolved(api(engine).GetBufferClass(buffer));
}

// Makes a failed append fit VY_TRY: a null buffer becomes NoHostMemory.
LispStatus appended(const gxa_resbufW* buffer) {
  return buffer ? LispStatus::Ok : LispStatus::NoHostMemory;
}

// ---- From LISP --------------------------------------------------------------------------------

LispStatus storeText(gxa_resbufW& buffer, WideView text) {
  buffer.value.text = _zq_string_duplicate(text);
  return buffer.value.text ? LispStatus::Ok : LispStatus::NoHostMemory;
}

void storeName(gxa_resbufW& buffer, const tagnode* cell) {
  // Any cell that is not an ENAME is read as a selection, so callers must let through nothing but
  // ENAME and PICKSET cells.
  const bool isEntity = cell->type == Node_Type::ENAME;
  std::ranges::copy(isEntity ? entityName(cell).words : selectionName(cell).words,
                    buffer.value.name);
}

/// A point from the numbers at the start of a chain; what is missing is 0.
void LIAF_getPktEnti(const tagnode* cell, gxa_resbufW& buffer, int dimensions = 3) {
  // The walk follows cdr and stops at the first cell that is not a number. Coordinates it does not
  // reach are left untouched, so they are 0 only if the buffer came in zeroed: from the chain 1.0,
  // 2.0 only point[0] and point[1] are written.
  for (int i = 0; i < dimensions && isNumber(cell); ++i, cell = cell->cdr) {
    buffer.value.point[i] = number(cell);
  }
}

// Fills a chunk from a list of integers from 0 to 255. The whole list is checked before memory is
// requested, so a bad element such as 256 or 1.0 leaves the chunk as it was.
LispStatus LIAF_getBinary(CVyAPI& host, const tagnode* list, gxa_binaryW& chunk) {
  const std::size_t length = elements(list).size();
  const auto isByte = [](const tagnode* c) {
    return isInt(c) && integer(c) >= 0 && integer(c) <= 255;
  };
  if (length > kLongestChunk || !std::ranges::all_of(elements(list), isByte)) {
    return LispStatus::InvalidParameter;
  }
  // The extra byte means that an empty list still requests one byte, so a null answer can be taken
  // for lack of memory.
  chunk.bytes = host.NewBinary(length + 1);
  if (!chunk.bytes) return LispStatus::NoHostMemory;
  for (const tagnode* byte : elements(list)) {
    // The length doubles as the write index and is counted up from its present value, so the chunk
    // must come in with length 0.
    chunk.bytes[chunk.length++] = std::uint8_t(integer(byte));
  }
  return LispStatus::Ok;
}

// Stores a number in the member of the union that the class calls for. For a point class, value is
// the first cell of a chain of coordinates: in (10 1.0 2.0 3.0) it is the cell of 1.0, and the
// rest is reached through its cdr.
LispStatus storeNumber(gxa_resbufW& buffer, const tagnode* value, int valueClass) {
  // Empty when the number lies outside 32 bits, which matters only to the integer classes below. A
  // fraction is cut off, so 2.7 is stored as 2 under GXA_SHORT or GXA_LONG.
  const std::optional<std::int32_t> whole = CVyLISPImpl::LIAF_FloattoLong(number(value));
  // A number that its group cannot hold is refused: cut to fit, it would be another one.
  const bool fitsShort = whole && std::in_range<std::int16_t>(*whole);
  switch (valueClass) {
    case GXA_REAL:
    case GXA_ANGLE: buffer.value.real = number(value); break;
    case GXA_POINT_2D: LIAF_getPktEnti(value, buffer, 2); break;
    case GXA_POINT_3D:
    case GXA_ORIENTATION: LIAF_getPktEnti(value, buffer); break;
    case GXA_LONG:
      if (!whole) return LispStatus::InvalidParameter;
      buffer.value.int32 = *whole;
      break;
    // GXA_ANY does not tell a reader which member of the union is filled, so the buffer is retyped
    // to match what is stored. The range of a short then applies: 40000 is refused here.
    case GXA_ANY: buffer.type = GXA_SHORT; [[fallthrough]];
    case GXA_SHORT:
      if (!fitsShort) return LispStatus::InvalidParameter;
      buffer.value.int16 = std::int16_t(*whole);
      break;
    default:
      // The result types left over, such as GXA_TEXT or GXA_ENTITY, hold no number. Stored under
      // one of them, its bits would be read as a pointer or a name.
      if (isResultType(valueClass)) return LispStatus::InvalidParameter;
      if (isInt(value)) {
        buffer.value.int16 = std::int16_t(whole.value_or(0));
      } else {
        buffer.value.real = number(value);
      }
  }
  return LispStatus::Ok;
}

LispStatus appendValue(CVyLISPImpl& engine, const tagnode* value, HostChain& out);

// Writes a list between a begin and an end marker, calling appendValue for each element, which
// comes back here for a nested list. On failure the buffers appended so far stay in the chain,
// without their end marker.
LispStatus appendList(CVyLISPImpl& engine, const tagnode* list, HostChain& out) {
  if (stackIsLow()) return LispStatus::TooDeep;
  VY_TRY(appended(out.append(GXA_LIST_BEGIN)));
  for (const tagnode* element : elements(list)) {
    // The dot goes just before the last element: (a b . c) becomes begin, a, b, dot, c, end.
    // ListShape accepts this same order on the way back.
    if (isDotted(list) && !element->cdr) VY_TRY(appended(out.append(GXA_DOT)));
    VY_TRY(appendValue(engine, element, out));
  }
  return appended(out.append(GXA_LIST_END));
}

// Appends one value, which may take many buffers. A list of coordinates travels as a single point
// buffer, other lists that are not empty go to appendList, and functions are sorted out before the
// general conversion, which refuses types it does not list.
LispStatus appendValue(CVyLISPImpl& engine, const tagnode* value, HostChain& out) {
  const bool isPoint = CVyLISPImpl::LIIS_isPunkt(value);
  if (firstElement(value) && !isPoint) return appendList(engine, value, out);
  if (value->type == Node_Type::EXSUBR) {
    return appended(out.appendText(text(moduleCell(value)->car), GXA_FUNCTION));
  }
  if (isBuiltin(value)) return appended(out.append(GXA_FUNCTION));

  gxa_resbufW* buffer = out.append(GXA_NONE);
  VY_TRY(appended(buffer));
  VY_TRY(engine.LIAF_convLisp2Resbuf2(value, *buffer));
  // The conversion gives every point the type GXA_POINT_3D. With just two numbers it is marked as
  // 2D here, so that (1.0 2.0) comes back with two elements and not three.
  if (isPoint && elements(value).size() == 2) buffer->type = GXA_POINT_2D;
  if (isInt(value) && (integer(value) < INT16_MIN || integer(value) >= INT16_MAX)) {
    buffer->type = GXA_LONG;
    buffer->value.int32 = integer(value);
  }
  return LispStatus::Ok;
}

// ---- To LISP ----------------------------------------------------------------------------------

/// The value of a buffer of one of the classes that hold one; empty for any other class.
std::optional<LispStatus> makeValue(CVyLISPImpl& engine, tagnode** out, const gxa_resbufW& buffer,
                                    int valueClass) {
  const auto& value = buffer.value;
  switch (valueClass) {
    case GXA_NONE:
    case GXA_NIL: return engine.LISV_newNodeNIL(out);
    case GXA_T: return engine.LISV_newNodeBoolF(out, true);
    case GXA_VOID: return engine.LISV_newNodeNichts(out);
    case GXA_SHORT: return engine.LISV_newNodeIntF(out, value.int16);
    case GXA_LONG: return engine.LISV_newNodeIntF(out, value.int32);
    case GXA_REAL:
    case GXA_ANGLE: return engine.LISV_newNodeDoublF(out, value.real);
    case GXA_POINT_2D: return engine.LISV_newNodeNDListe(out, {value.point, 2});
    case GXA_POINT_3D:
    case GXA_ORIENTATION: return engine.LISV_newNodeNDListe(out, value.point);
    case GXA_TEXT: return engine.LISV_newNodeWString(out, textOf(buffer));
    case GXA_ENTITY: return engine.LISV_newNodeEname(out, {{value.name[0], value.name[1]}});
    case GXA_SELECTION: return engine.LISV_newNodeAS(out, {{value.name[0], value.name[1]}});
    case GXA_BINARY: return engine.LISV_newNodeBinListe(out, value.binary);
    default: return std::nullopt;
  }
}

/// How far the values of a list, or of the whole chain, have come. A dot stands between the
/// elements of a list and its one last element, which the list's end follows. Only a list ends.
struct ListShape {
  // False for the chain as a whole, where a dot or an end marker is therefore refused and running
  // out of buffers is the proper end.
  bool isList;
  std::size_t elements = 0;
  std::optional<std::size_t> dot;  // the number of elements before it

  // To be asked before the element is counted. For (a . b): a makes elements 1, the dot records 1,
  // b is accepted because elements still equals the dot, and the end is accepted at 2. A second
  // dot, a dot with nothing before it, or a second element after the dot is refused.
  bool accepts(int valueClass) const {
    if (valueClass == GXA_DOT) return isList && !dot && elements > 0;
    if (valueClass == GXA_LIST_END) return isList && (!dot || elements == *dot + 1);
    return !dot || elements == *dot;
  }
  /// Whether the chain may end here.
  bool isComplete() const { return !isList; }
};

/// Makes a list whose last element came after a dot. Its elements are the list's own:
/// (a . (b c)) is (a b c), as the reader has it.
LispStatus finishDotted(CVyLISPImpl& engine, ListBuilder& list, tagnode** out) {
  VY_TRY(list.finishDotted(out));
  // Walks to the link that holds the last element, so that the element can be replaced in place.
  tagnode** last = &(*out)->car;
  while ((*last)->cdr) last = &(*last)->cdr;
  if (isListCell(*last)) {
    // The tail's elements get their extra hold before the tail cell is released below. In the
    // other order, releasing the last hold on the tail would free the elements that were just
    // linked in.
    tagnode* tail = std::exchange(*last, share((*last)->car));
    (*out)->type = tail->type;
    engine.release(tail);
  }
  return LispStatus::Ok;
}

/// Converts buffers up to the end of the chain, or up to and with the marker that ends their list.
LispStatus takeValues(CVyLISPImpl& engine, Buffers& cursor, ListBuilder& values, ListShape& shape) {
  if (stackIsLow()) return LispStatus::TooDeep;
  while (cursor) {
    // The cursor moves on before the buffer is handled, so a nested call starts at the buffer
    // after its begin marker.
    const gxa_resbufW& buffer = *std::exchange(cursor, cursor->next);
    const int valueClass = classOf(engine, buffer.type);
    if (!shape.accepts(valueClass)) return LispStatus::InvalidParameter;
    // Only a list gets here, since accepts refuses the marker at the top level. The cursor already
    // stands behind it.
    if (valueClass == GXA_LIST_END) return LispStatus::Ok;
    if (valueClass == GXA_DOT) {
      shape.dot = shape.elements;
      continue;
    }
    ++shape.elements;
    switch (valueClass) {
      case GXA_TYPE_NAME:
      // Neither has a LISP value here, so nil keeps its place and the conversion goes on.
      case GXA_FUNCTION: VY_TRY(engine.LISV_newNodeNIL(values.next())); break;
      case GXA_LIST_BEGIN: {
        ListBuilder list(engine);
        ListShape inner{.isList = true};
        // The cursor is shared by reference: when the inner call returns, this loop continues
        // after the inner list's end marker.
        VY_TRY(takeValues(engine, cursor, list, inner));
        VY_TRY(inner.dot ? finishDotted(engine, list, values.next()) : list.finish(values.next()));
        break;
      }
      default:
        if (const auto made = makeValue(engine, values.next(), buffer, valueClass)) {
          VY_TRY(*made);
          break;
        }
        // An unknown class leaves a nil and ends the conversion. At the top level,
        // LIAF_convResbuf2LispPar still hands out the values made up to here along with the
        // status.
        VY_TRY(engine.LISV_newNodeNIL(values.next()));
        return LispStatus::UnsupportedResultType;
    }
  }
  return shape.isComplete() ? LispStatus::Ok : LispStatus::InvalidParameter;
}

LispStatus LIAF_convRb2LLst(CVyLISPImpl& engine, Buffers& cursor, ListBuilder& pairs);

/// Converts what follows the extended-data marker into one list for each application.
LispStatus takeApplications(CVyLISPImpl& engine, Buffers& cursor, ListBuilder& applications) {
  if (stackIsLow()) return LispStatus::TooDeep;
  // Needed only once: LIAF_convRb2LLst stops at the end of the chain or at a name, so each later
  // round of the loop starts at a name too.
  if (!cursor || cursor->type != GroupCode::Application) return LispStatus::InvalidExtendedData;
  while (cursor) {
    ListBuilder application(engine);
    VY_TRY(engine.LISV_newNodeWString(application.next(), textOf(*cursor)));
    cursor = cursor->next;
    // Takes the buffers of this application and leaves the cursor on the next name. All that
    // follows the marker is consumed this way, so no ordinary group can come after extended data.
    VY_TRY(LIAF_convRb2LLst(engine, cursor, application));
    VY_TRY(application.finish(applications.next()));
  }
  return LispStatus::Ok;
}

/// Converts buffers into (code . value) and (code x y z), up to the name of an application.
LispStatus LIAF_convRb2LLst(CVyLISPImpl& engine, Buffers& cursor, ListBuilder& pairs) {
  while (cursor && cursor->type != GroupCode::Application) {
    const gxa_resbufW& buffer = *std::exchange(cursor, cursor->next);
    ListBuilder pair(engine);
    VY_TRY(engine.LISV_newNodeIntF(pair.next(), buffer.type));
    if (buffer.type == GroupCode::ExtendedData) {
      VY_TRY(takeApplications(engine, cursor, pair));
    } else {
      Chain value(engine);
      VY_TRY(engine.LIAF_convResbuf2Lisp(value.out(), buffer));
      // A point's coordinates are spliced in behind the code, giving (10 1.0 2.0 3.0) and not (10
      // (1.0 2.0 3.0)). A list that does not start with a real stays a single element. The spliced
      // cells are shared because the value still has its own hold on them.
      const bool isPoint = isReal(firstElement(value));
      *pair.next() = isPoint ? share(value->car) : value.take();
    }
    const tagnode* second = pair.first()->cdr;
    // A single atom after the code makes a dotted pair, as in (40 . 1.5). Spliced coordinates and
    // lists of applications make a proper list.
    const bool dotted = !second->cdr && CVyLISPImpl::LIIS_isAtom(second);
    VY_TRY(dotted ? pair.finishDotted(pairs.next()) : pair.finish(pairs.next()));
  }
  return LispStatus::Ok;
}

}  // namespace

// Appends each value of an argument chain side by side, with no list markers around them. A null
// chain appends nothing and succeeds.
LispStatus CVyLISPImpl::LIAF_convLispPar2Resbuf(const tagnode* values, HostChain& out) {
  for (; values; values = values->cdr) VY_TRY(appendValue(*this, values, out));
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIAF_convResbuf2LispPar(tagnode** out, const gxa_resbufW* buffers) {
  if (!buffers) return LISV_newNodeNichts(out);
  ListBuilder values(*this);
  ListShape chain{.isList = false};
  // The status is kept instead of returned at once, because the values made before a failure are
  // handed out as well.
  const LispStatus status = takeValues(*this, buffers, values, chain);
  *out = values.take();
  return status;
}

LispStatus CVyLISPImpl::LIAF_convLisp2Resbuf2(const tagnode* value, gxa_resbufW& buffer) {
  if (!value) return LispStatus::InvalidOperand;
  // Nil has more than one spelling, so it is tested before the type. An empty list would otherwise
  // be taken for a point and refused.
  switch (isNil(value) ? Node_Type::NIL : value->type) {
    case Node_Type::NIL: return LIAF_convLisp2Resbuf(value, buffer, GXA_NIL);
    case Node_Type::BOOL: return LIAF_convLisp2Resbuf(value, buffer, GXA_T);
    case Node_Type::NOTHING: return LIAF_convLisp2Resbuf(value, buffer, GXA_VOID);
    // The narrowest type that holds the integer is chosen: 5 goes as GXA_SHORT, 70000 as GXA_LONG.
    case Node_Type::INT:
      return LIAF_convLisp2Resbuf(
          value, buffer, std::in_range<std::int16_t>(integer(value)) ? GXA_SHORT : GXA_LONG);
    case Node_Type::REAL: return LIAF_convLisp2Resbuf(value, buffer, GXA_REAL);
    case Node_Type::STR_SHORT:
    case Node_Type::STR: return LIAF_convLisp2Resbuf(value, buffer, GXA_TEXT);
    case Node_Type::ENAME: return LIAF_convLisp2Resbuf(value, buffer, GXA_ENTITY);
    case Node_Type::PICKSET: return LIAF_convLisp2Resbuf(value, buffer, GXA_SELECTION);
    case Node_Type::LIST: {
      Point point;
      // Called for its check alone; the coordinates are read again by the conversion below. It
      // keeps out lists that are no points, which would be stored with coordinates missing.
      VY_TRY(LIAF_getPkt(value, point));
      return LIAF_convLisp2Resbuf(value, buffer, GXA_POINT_3D);
    }
    default: return LispStatus::InvalidParameter;
  }
}

// The host reads and frees a buffer by its class, so a value is stored only under a class that
// holds its kind, or under one that says nothing about it.
LispStatus CVyLISPImpl::LIAF_convLisp2Resbuf(const tagnode* value, gxa_resbufW& buffer,
                                             int groupCode) {
  if (!value) return LispStatus::InvalidOperand;
  // Set before the value is checked, so after a failure the buffer may carry a type whose value
  // was never stored. The number and text branches may change it again.
  buffer.type = std::int16_t(groupCode);
  // A name that is to be written is plain text, while classOf would give the application's code as
  // its own class and cause the text branch to retype the buffer.
  const int valueClass = groupCode == GroupCode::Application ? GXA_TEXT : classOf(*this, groupCode);
  const auto require = [valueClass](auto... classes) {
    // A class that is no result type says nothing about its value, so it accepts any kind; a
    // result type must be among those given.
    const bool fits = !isResultType(valueClass) || isOneOf(valueClass, classes...);
    return fits ? LispStatus::Ok : LispStatus::InvalidParameter;
  };

  switch (isNil(value) ? Node_Type::NIL : value->type) {
    case Node_Type::NIL: return require(GXA_ANY, GXA_NIL);
    case Node_Type::BOOL: return require(GXA_ANY, GXA_T);
    case Node_Type::NOTHING: return require(GXA_NONE, GXA_ANY, GXA_VOID);
    case Node_Type::INT:
    case Node_Type::REAL: return storeNumber(buffer, value, valueClass);
    case Node_Type::STR_SHORT:
    case Node_Type::STR:
      VY_TRY(require(GXA_TEXT, GXA_ANY));
      // The text is a pointer that the host must know to free, so under GXA_ANY or an unknown code
      // the buffer is retyped as text.
      if (valueClass != GXA_TEXT) buffer.type = GXA_TEXT;
      return storeText(buffer, text(value));
    case Node_Type::ENAME:
    case Node_Type::PICKSET:
      VY_TRY(require(GXA_ENTITY, GXA_SELECTION));
      storeName(buffer, value);
      return LispStatus::Ok;
    case Node_Type::LIST:
      VY_TRY(require(GXA_POINT_2D, GXA_POINT_3D, GXA_ORIENTATION, GXA_BINARY));
      if (valueClass == GXA_BINARY) return LIAF_getBinary(api(*this), value, buffer.value.binary);
      // Starts at the list's first element, not at the list cell itself, whose cdr leads to the
      // next value in its chain.
      LIAF_getPktEnti(value->car, buffer, valueClass == GXA_POINT_2D ? 2 : 3);
      return LispStatus::Ok;
    default: return LispStatus::InvalidParameter;
  }
}

LispStatus CVyLISPImpl::LIAF_convResbuf2Lisp(tagnode** out, const gxa_resbufW& buffer) {
  const int valueClass = classOf(*this, buffer);
  if (const auto made = makeValue(*this, out, buffer, valueClass)) return *made;
  if (valueClass == GroupCode::Application) return LispStatus::InvalidExtendedData;
  // Tells result types that carry no convertible value, such as a list marker or a dot, from
  // GXA_ANY and from group codes of unknown class.
  const bool isMarker = isResultType(valueClass) && valueClass != GXA_ANY;
  return isMarker ? LispStatus::InvalidParameter : LispStatus::UnknownResultType;
}

// The reverse of LIAF_convRb2LLst. Each element is a list that starts with a group code, or with a
// string that names an application. A code's value is what follows it, so (40 . 1.5) passes the
// cell 1.5, and a code with nothing behind it fails with InvalidOperand.
LispStatus CVyLISPImpl::LIAF_convLListe2Resbuf(const tagnode* first, HostChain& out) {
  if (stackIsLow()) return LispStatus::TooDeep;
  for (const tagnode* element = first; element; element = element->cdr) {
    const tagnode* key = firstElement(element);
    if (isString(key)) {
      VY_TRY(appended(out.appendText(text(key), GroupCode::Application)));
    } else if (isInt(key) && std::in_range<std::int16_t>(integer(key))) {
      // The code has been checked to fit 16 bits, the width of a buffer's type. A wider one would
      // be cut to a different code.
      gxa_resbufW* buffer = out.append(integer(key));
      VY_TRY(appended(buffer));
      if (integer(key) != GroupCode::ExtendedData) {
        VY_TRY(LIAF_convLisp2Resbuf(key->cdr, *buffer, integer(key)));
        continue;
      }
    } else {
      return LispStatus::InvalidParameter;
    }
    // Reached by application names and by the extended-data marker, whose buffer gets no value.
    // What follows either has the same form as the outer list, so (code ("APP" (code . value)))
    // takes two nested calls.
    VY_TRY(LIAF_convLListe2Resbuf(key->cdr, out));
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIAF_convResbuf2LListe(tagnode** out, const gxa_resbufW* buffers) {
  ListBuilder pairs(*this);
  VY_TRY(LIAF_convRb2LLst(*this, buffers, pairs));
  return pairs.finish(out);
}

// The cell must be an entity name; its type is not checked here.
HostCode CVyLISPImpl::LIAF_lisp_entcheck(const tagnode* entity) {
  return api(*this).EntCheck(entityName(entity));
}

void CVyLISPImpl::LIAF_gxa_entcheck(gxa_resbufW& buffer) {
  // A name that the host does not confirm turns into nil, so a later conversion to LISP gives nil
  // and no dead entity.
  if (api(*this).EntCheck({std::to_array(buffer.value.name)}) != HostCode::Ok)
    buffer.type = GXA_NIL;
}

// Reads a proper list of numbers, with z optional: (1 2) gives 1, 2, 0 and sets is2D. On failure
// neither point nor is2D is written.
LispStatus CVyLISPImpl::LIAF_getPkt(const tagnode* list, Point& point, bool* is2D) {
  const auto [x, y, z] = unpack<3>(firstElement(list));
  if (isDotted(list) || !isNumber(x) || !isNumber(y) || (z && !isNumber(z))) {
    return LispStatus::NoPoint;
  }
  point = {number(x), number(y), z ? number(z) : 0.0};
  if (is2D) *is2D = !z;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIAF_getPktL(const tagnode* list, HostChain& out) {
  if (!firstElement(list)) return LispStatus::NoPoint;
  for (const tagnode* element : elements(list)) {
    Point point;
    VY_TRY(LIAF_getPkt(element, point));
    // Every point goes out as 3D, a flat one with z 0. Points appended before a bad element stay
    // in the chain.
    gxa_resbufW* buffer = out.append(GXA_POINT_3D);
    VY_TRY(appended(buffer));
    std::ranges::copy(point, buffer->value.point);
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIAF_getFltL(const tagnode* list, HostChain& out) {
  if (!firstElement(list)) return LispStatus::InvalidParameter;
  return LIAF_convLListe2Resbuf(list->car, out);
}

// Only numbers are written, so the caller's values stay wherever an element is missing or is no
// number. Pass a matrix that is already filled, for instance with the identity.
LispStatus CVyLISPImpl::LIAF_convLispMatrix2GxaMatrix(const tagnode* rows, Matrix& matrix) {
  if (!LIIS_isListe(rows)) return LispStatus::InvalidParameter;
  for (std::size_t i = 0; const tagnode* row : unpack<4>(firstElement(rows))) {
    for (std::size_t j = 0; const tagnode* value : unpack<4>(firstElement(row))) {
      if (isNumber(value)) matrix[i][j] = number(value);
      ++j;
    }
    ++i;
  }
  return LispStatus::Ok;
}

std::optional<std::int32_t> CVyLISPImpl::LIAF_FloattoLong(double value) {
  // The range is tested first because converting a double that does not fit is undefined in C++.
  // NaN fails both comparisons and gives an empty result. The fraction is cut toward zero: -2.7
  // gives -2.
  if (value >= INT32_MIN && value <= INT32_MAX) return std::int32_t(value);
  return std::nullopt;
}
