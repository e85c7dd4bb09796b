// The cell that every LISP value is made of, and how to read one.
//
// A list is one LIST cell whose car is the first element; each element reaches the next through
// its own cdr. A cell therefore stands in at most one chain, and to put a value into another chain
// is to copy its cell. The copy is shallow: it shares the car, and counts as a reference to it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "host/codes.h"

class CVyFasVM;
class CVyLISPImpl;
class CVyLispIODevice;
class IDispatch;
class Operand;
class SAFEARRAY;
struct SharedVariant;
struct FasFunctionRecord;
struct tagFNCINFO;

enum class Node_Type : std::uint8_t {
#define CELL_TYPE(name, code, printed, classes) name = code,
#include "engine/cell_types.def"
#undef CELL_TYPE
  FREE = 64,
};

namespace CellFlag {

enum : std::uint8_t {
  /// The value area holds something that a copy must share or duplicate, and a release give back.
  Payload = 0x01,
  /// A text of ASCII without a zero or a backslash. Its two forms are then the same units, and so
  /// are those of every part of it and of every join of such texts: they copy without conversion.
  Plain = 0x02,
  /// A LIST made by `defun`. It is no list to the builtins.
  FunctionBody = 0x04,
  /// A string that prints between quote marks.
  Literal = 0x08,
  /// A parameter list whose locals are symbols that it names once, after its only marker.
  PlainLocals = 0x10,
  /// A symbol whose name begins with "C:".
  Command = 0x20,
};

}  // namespace CellFlag

/// Names a reactor. No number is given out twice, so a cell may outlive the reactor it stands for.
enum class ReactorId : std::uint64_t {};

inline constexpr std::size_t kMaxTextLength = 52'428'800;

/// Text in both its forms. Short enough, it lies in the cell itself.
struct InlineText {
  char narrow[8];
  char16_t wide[8];
};

/// The header of a longer text, which never changes and is shared by the copies of its cell.
/// The wide form follows it in memory, with room for `narrowLength` units, then the narrow form.
struct SharedText {
  std::uint32_t refCount;
  std::uint32_t narrowLength;
  std::uint32_t wideLength;

  /// Room for a text of so many bytes, with one reference. Null when there is none.
  static SharedText* allocate(std::size_t narrowLength);
  void release();

  char16_t* wide() { return reinterpret_cast<char16_t*>(this + 1); }
  char* narrow() { return reinterpret_cast<char*>(wide() + narrowLength + 1); }
};

/// Where in a file the reader found a cell.
struct SourcePlace {
  std::int32_t sourceId;
  std::int32_t line;  // from 1
};
inline constexpr SourcePlace kNoPlace{-1, 0};

struct tagnode {
  Node_Type type;
  std::uint8_t flags;
  std::uint16_t column;
  std::int32_t refCount;
  tagnode* car;
  tagnode* cdr;

  union Value {
    std::int32_t integer;
    double real;
    bool truth;
    std::uint64_t ulong;
    InlineText inlineText;
    SharedText* sharedText;
    EntityName entity;
    SelectionName selection;
    const tagFNCINFO* record;
    struct {
      const tagFNCINFO* record;
      // The record's shortcut, kept beside it: a call reaches it with one load less.
      Operand (*shortcut)(CVyLISPImpl&, const tagnode*, const tagFNCINFO&);
    } builtin;
    int (*function)();
    void* dialog;
    ReactorId reactor;
    IDispatch* object;  // null once released
    SharedVariant* variant;
    SAFEARRAY* array;  // null for a type without values
    std::int16_t variantBool;
    struct {
      tagnode* name;
      tagnode* value;  // null while unbound
    } symbol;
    struct {
      CVyLispIODevice* device;  // null once closed
      std::int32_t sourceId;
    } file;
    struct {
      tagnode* greater;
      tagnode* lesser;
    } branch;
    struct {
      const FasFunctionRecord* record;
      CVyFasVM* machine;  // owns the record, and lives as long as the store
    } compiled;
    // Every value but a text in the cell leaves the last bytes free, and a cell read from a file
    // keeps its place there: the cells of code are many, and a field of its own for the place
    // would make every cell larger.
    struct {
      std::uint64_t value[2];
      SourcePlace place;
    } read;
  } as;
};
static_assert(sizeof(tagnode::Value) == 24 && sizeof(tagnode) == 48);
static_assert(offsetof(tagnode::Value, read.place) == 16 && sizeof(tagnode::Value::entity) <= 16 &&
              sizeof(tagnode::Value::selection) <= 16 && sizeof(tagnode::Value::symbol) <= 16 &&
              sizeof(tagnode::Value::builtin) <= 16 && sizeof(tagnode::Value::file) <= 16 &&
              sizeof(tagnode::Value::branch) <= 16 && sizeof(tagnode::Value::compiled) <= 16);

// Kinds of cell. Each test takes null too, so that it serves for an optional argument. The tests
// are a compare or two, always inlined: a busy source file would otherwise call them.

/// Of three kinds or more, the test is one look into a set of bits that the compiler works out.
template <class... Types>
[[gnu::always_inline]] inline bool isType(const tagnode* cell, Types... types) {
  if constexpr (sizeof...(Types) < 3) {
    return cell && ((cell->type == types) || ...);
  } else {
    std::uint64_t kinds = 0;
    bool free = false;
    ((int(types) < 64 ? kinds |= std::uint64_t{1} << int(types) : free = true), ...);
    if (!cell) return false;
    const auto type = unsigned(cell->type);
    return type < 64 ? (kinds >> type) & 1 : free;
  }
}

[[gnu::always_inline]] inline bool isInt(const tagnode* cell) {
  return isType(cell, Node_Type::INT);
}
[[gnu::always_inline]] inline bool isReal(const tagnode* cell) {
  return isType(cell, Node_Type::REAL);
}
[[gnu::always_inline]] inline bool isNumber(const tagnode* cell) {
  return isType(cell, Node_Type::INT, Node_Type::REAL);
}
[[gnu::always_inline]] inline bool isString(const tagnode* cell) {
  return isType(cell, Node_Type::STR_SHORT, Node_Type::STR);
}
/// A symbol as programs handle it: a reference to the one SYM cell of its name.
[[gnu::always_inline]] inline bool isSymbol(const tagnode* cell) {
  return isType(cell, Node_Type::VAR);
}
[[gnu::always_inline]] inline bool isDotted(const tagnode* cell) {
  return isType(cell, Node_Type::LIST_DOTTED);
}
/// Proper or dotted, with elements or without.
[[gnu::always_inline]] inline bool isListCell(const tagnode* cell) {
  return isType(cell, Node_Type::LIST, Node_Type::LIST_DOTTED);
}
/// A function that is called through a record.
[[gnu::always_inline]] inline bool isBuiltin(const tagnode* cell) {
  return isType(cell, Node_Type::SUBR_F, Node_Type::SUBR_V, Node_Type::EXSUBR, Node_Type::DRXSUBR);
}

/// Nil has three spellings: NIL, a list without elements, and the false BOOL that "nil" reads as.
[[gnu::always_inline]] inline bool isNil(const tagnode* cell) {
  return isType(cell, Node_Type::NIL) || (isListCell(cell) && !cell->car) ||
         (isType(cell, Node_Type::BOOL) && !cell->as.truth);
}
/// Present and not nil.
[[gnu::always_inline]] inline bool isTrue(const tagnode* cell) { return cell && !isNil(cell); }

/// A parameter list followed by body forms.
inline bool isUserFunction(const tagnode* cell) {
  return isType(cell, Node_Type::LIST) && (isType(cell->car, Node_Type::LIST) || isNil(cell->car));
}
inline bool isFunction(const tagnode* cell) {
  return isBuiltin(cell) || isUserFunction(cell) || isType(cell, Node_Type::FASFUNC);
}

// Values of cells whose type is known, as it is for an argument that passed its descriptor.

inline std::int32_t integer(const tagnode* cell) { return cell->as.integer; }
inline double number(const tagnode* cell) {
  return cell->type == Node_Type::INT ? cell->as.integer : cell->as.real;
}
inline const EntityName& entityName(const tagnode* cell) { return cell->as.entity; }
inline const SelectionName& selectionName(const tagnode* cell) { return cell->as.selection; }

/// A text in the cell fills the room where any other cell keeps its place.
inline bool hasRoomForPlace(const tagnode* cell) {
  return cell->type != Node_Type::STR_SHORT && cell->type != Node_Type::VLERROR;
}
/// Where a cell was read, or no place.
inline SourcePlace sourcePlace(const tagnode* cell) {
  return hasRoomForPlace(cell) && cell->as.read.place.line > 0 ? cell->as.read.place : kNoPlace;
}
inline void setSourcePlace(tagnode* cell, SourcePlace place) {
  if (hasRoomForPlace(cell)) cell->as.read.place = place;
}

/// The length of the code-page form of a text in a cell, which has a zero among its eight bytes:
/// found at once in a word, where the lowest zero byte is the lowest whose top bit survives the
/// subtraction. A word costs more than it saves for the wide form, which is mostly shorter.
inline std::size_t inlineLength(const char (&narrow)[8]) {
  if constexpr (std::endian::native != std::endian::little) {
    return std::char_traits<char>::length(narrow);
  } else {
    constexpr std::uint64_t kLow = 0x0101'0101'0101'0101, kHigh = kLow << 7;
    std::uint64_t bits;
    std::memcpy(&bits, narrow, sizeof(bits));
    return std::size_t(std::countr_zero((bits - kLow) & ~bits & kHigh) / 8);
  }
}

/// The text of a string or a caught error. Both views end in a zero and live as long as the cell.
inline WideView text(const tagnode* cell) {
  if (!(cell->flags & CellFlag::Payload)) return cell->as.inlineText.wide;
  return {cell->as.sharedText->wide(), cell->as.sharedText->wideLength};
}
/// The wide form alone, for a caller that knows its length.
inline const char16_t* wideUnits(const tagnode* cell) {
  if (!(cell->flags & CellFlag::Payload)) return cell->as.inlineText.wide;
  return cell->as.sharedText->wide();
}
inline std::string_view narrowText(const tagnode* cell) {
  if (!(cell->flags & CellFlag::Payload)) {
    return {cell->as.inlineText.narrow, inlineLength(cell->as.inlineText.narrow)};
  }
  return {cell->as.sharedText->narrow(), cell->as.sharedText->narrowLength};
}

inline bool isPlain(const tagnode* string) { return string->flags & CellFlag::Plain; }

/// So many units of a string's text from a start, or as many as there are.
struct TextPart {
  const tagnode* string;
  std::size_t start = 0;
  std::size_t length = std::string_view::npos;

  template <class Text>
  Text of(Text text) const {
    return text.substr(std::min(start, text.size()), length);
  }
};

/// What each ASCII code becomes, for changing a plain text unit by unit.
using AsciiTable = std::array<char, 0x80>;

/// What the positions in a text count: bytes of the code-page form, or units of the wide one.
enum class TextUnits : bool { Bytes, Wide };

/// The SYM cell that a cell refers to; null when it is no symbol.
inline tagnode* symbolOf(const tagnode* cell) { return isSymbol(cell) ? cell->car : nullptr; }

/// The name and the value of a SYM cell.
inline WideView symbolName(const tagnode* symbol) { return text(symbol->as.symbol.name); }
inline tagnode* symbolValue(const tagnode* symbol) { return symbol->as.symbol.value; }

/// T has two spellings as well: the true BOOL that T holds and predicates answer, and the symbol T
/// itself, which quoted lists and texts read back hold. To every comparison they are one value.
inline bool isT(const tagnode* cell) {
  if (isType(cell, Node_Type::BOOL)) return cell->as.truth;
  return isSymbol(cell) && cell->car && symbolName(cell->car) == u"T";
}

/// The identity of a function's definition, under which the engine knows its name; null for none.
inline const void* definitionOf(const tagnode* function) {
  if (isType(function, Node_Type::FASFUNC)) return function->as.compiled.record;
  return function ? function->car : nullptr;
}

// Optional arguments.

inline std::int32_t integerOr(const tagnode* cell, std::int32_t otherwise) {
  return isInt(cell) ? integer(cell) : otherwise;
}
inline const char16_t* textOrNull(const tagnode* cell) {
  return isString(cell) ? text(cell).data() : nullptr;
}

/// Counts one more holder of a cell, and with it of the cells after it.
inline tagnode* share(tagnode* cell) {
  if (cell) ++cell->refCount;
  return cell;
}

/// The cells from one cell on, for a range-based loop.
class ChainRange {
 public:
  struct Iterator {
    using value_type = tagnode*;
    using difference_type = std::ptrdiff_t;
    tagnode* cell = nullptr;

    tagnode* operator*() const { return cell; }
    Iterator& operator++() {
      cell = cell->cdr;
      return *this;
    }
    Iterator operator++(int) { return std::exchange(*this, {cell->cdr}); }
    bool operator==(const Iterator&) const = default;
  };

  explicit ChainRange(tagnode* first) : first_(first) {}
  Iterator begin() const { return {first_}; }
  Iterator end() const { return {}; }
  std::size_t size() const { return std::size_t(std::ranges::distance(begin(), end())); }

 private:
  tagnode* first_;
};

/// Null for nil and for whatever is no list.
inline tagnode* firstElement(const tagnode* list) { return isListCell(list) ? list->car : nullptr; }

inline ChainRange chain(tagnode* first) { return ChainRange(first); }
inline ChainRange elements(const tagnode* list) { return ChainRange(firstElement(list)); }

/// The first cells of a chain, null past its end: `auto [from, to, flag] = unpack<3>(args);`
template <std::size_t count>
std::array<tagnode*, count> unpack(tagnode* cell) {
  std::array<tagnode*, count> cells{};
  for (std::size_t i = 0; i < count && cell; ++i, cell = cell->cdr) cells[i] = cell;
  return cells;
}
