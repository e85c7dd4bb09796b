// Strings and characters.
//
// The work of each builtin is a function of the cells that it reads, so that a shortcut, which has
// its arguments as operands, does it without a chain of copies.

#include <QCoreApplication>

#include "builtins/shortcut.h"
#include "engine/text_conversion.h"
#include "platform/os/code_page.h"

namespace {

// Measures, joins, cuts, trims, searches, converts and sorts texts for the Lisp builtins. The work
// sits in helpers that read string cells and mostly answer with an Operand. An `f_` method unpacks
// its argument chain, calls a helper and stores the outcome. A `quick_` method has its operands
// evaluated by the templates of shortcut.h, puts their cells under a Chain and calls the same
// helper, so both ways give one result. The host's string mode, wide when there is no host,
// decides whether many of them count bytes or 16-bit units. Plain texts are the same in both
// forms, so they take narrow paths that skip the question.
bool inByteMode() {
  CVySystemServices* host = GetVySystemServices();
  return host && host->GetAppServices()->GetStringMode() == StringMode::Bytes;
}

/// What positions in a text count in the host's mode. A plain text counts alike in both, and
/// needs no question to the host.
TextUnits unitsInMode(const tagnode* string) {
  // The order matters for speed only: a plain text settles the answer before the host is asked.
  return isPlain(string) || inByteMode() ? TextUnits::Bytes : TextUnits::Wide;
}

/// Calls `work` with the function that reads a string in the host's mode, as bytes or as 16-bit
/// units, so that one piece of code serves both.
auto inStringMode(auto work) {
  // `work` is compiled once for each reader, and both must give the same return type because this
  // function deduces a single one. The mode is asked once, so it cannot change between the strings
  // that one `work` reads.
  if (inByteMode()) return work([](const tagnode* string) { return narrowText(string); });
  return work([](const tagnode* string) { return text(string); });
}

/// The same for a search in one string, whose narrow form is the quicker to search and, when the
/// text is plain, counts as the wide one does.
auto inStringModeFor(const tagnode* string, auto work) {
  if (isPlain(string)) return work([](const tagnode* string) { return narrowText(string); });
  return inStringMode(work);
}

// The test for a cell comes first because `cell()` is meant only for an operand that has one; a
// number held in the operand itself stops here.
bool isText(Operand value) { return value.isCell() && isString(value.cell()); }

// Also the condition under which the quick ways may take both cells without a further test of
// types.
constexpr auto kTexts = [](Operand a, Operand b) { return isText(a) && isText(b); };

/// What a builtin has answered into a cell, as an operand.
Operand answered(CVyLISPImpl& engine, auto work) {
  // A failed `work` leaves through VY_TRY before the cell is owned. After a success the Chain owns
  // the cell while the operand is made from it, unlike in `madeText`, which hands its new cell
  // straight to the operand.
  tagnode* cell = nullptr;
  VY_TRY(work(&cell));
  const Chain owner(engine, cell);
  return Operand::of(cell);
}

/// The operand of a new text that `make` stores.
Operand madeText(auto make) {
  // The pointer starts without a value, so `make` must set it whenever it reports success.
  tagnode* string;
  VY_TRY(make(&string));
  return Operand::adopt(string);
}

// A plain `char` may be signed, so the byte 0xE9 could turn into -23; by way of `unsigned char` it
// is 233. The overload for wide units needs no such step, and generic code calls either by the
// same name.
int codeOf(char byte) { return static_cast<unsigned char>(byte); }
int codeOf(char16_t unit) { return unit; }

/// A zero-based position that a program gave, where a negative or missing one is 0.
std::size_t positionOf(std::int32_t position) { return std::size_t(std::max(position, 0)); }
// The quick ways pass a null pointer for a start that the call does not have, and it counts as 0
// here.
std::size_t positionOf(const tagnode* argument) { return positionOf(integerOr(argument, 0)); }

// `npos` has the same value for narrow and wide views, so results of both kinds of search can be
// tested here.
Operand found(std::size_t position) {
  return position == WideView::npos ? Operand::nil() : Operand(std::int32_t(position));
}

// `substr` throws when the start lies beyond the end, so the start is cut to the size: from 5 in a
// text of 3 units gives an empty view.
template <class Text>
Text from(Text text, std::size_t start) {
  return text.substr(std::min(start, text.size()));
}

// Sums over the whole argument chain, so a call without arguments answers 0. `textOf` decides
// whether bytes or wide units are counted.
LispStatus totalLength(tagnode** result, tagnode* strings, CVyLISPImpl& engine, auto textOf) {
  std::size_t length = 0;
  for (const tagnode* string : chain(strings)) length += textOf(string).size();
  return answer(result, engine, int(length));
}

/// So many units of a text from a start counted from 1; all from there for `npos`.
Operand substring(CVyLISPImpl& engine, const tagnode* string, std::int32_t start,
                  std::size_t length, TextUnits units) {
  // The start becomes zero-based, and anything below 1 counts as 1: 4 gives 3, while 1, 0 and -7
  // give 0. Taking the maximum before the subtraction also keeps the lowest integer from
  // overflowing.
  const TextPart part{string, std::size_t(std::max(start, 1) - 1), length};
  return madeText([&](tagnode** out) { return engine.newTextPart(out, part, units); });
}

/// The length that the third argument of a substring gives: all of the rest unless a number.
std::size_t lengthOf(const tagnode* length) {
  // A negative length becomes 0 through `positionOf`, not the huge count that a direct conversion
  // to `size_t` would give.
  return isInt(length) ? positionOf(length) : std::string_view::npos;
}

// A position outside the text answers 0, so in "AB" position 1 gives 66 and position 2 gives 0.
// The empty text gives 0 at every position, which is what `f_ascii` relies on.
Operand codeAt(const tagnode* string, std::int32_t position) {
  return inStringModeFor(string, [&](auto textOf) {
    const auto text = textOf(string);
    // The comparison uses the signed size, after the test for a negative position, so that no
    // negative number turns into a large unsigned one.
    return Operand(position >= 0 && position < std::ssize(text) ? codeOf(text[position]) : 0);
  });
}

/// The bytes of a text, for telling at once whether one is among them. Room for every byte, so
/// that a text that is not plain after all cannot reach past it.
class ByteSet {
 public:
  // The upper two bits of a byte choose one of the four words and the lower six the bit in it: 65
  // sets bit 1 of word 1. The loop variable is unsigned, which keeps the index within 0 to 3.
  explicit ByteSet(std::string_view bytes) {
    for (const unsigned char byte : bytes) bits_[byte >> 6] |= std::uint64_t{1} << (byte & 63);
  }
  // The parameter is unsigned for the same reason, so a `char` from a text may be passed as it is.
  bool holds(unsigned char byte) const { return bits_[byte >> 6] >> (byte & 63) & 1; }

 private:
  // Must start at zero, because the constructor only adds bits.
  std::uint64_t bits_[4] = {};
};

/// A text without the characters of `set` at its start, at its end, or at both.
Operand trimmed(CVyLISPImpl& engine, const tagnode* set, const tagnode* string, bool leading,
                bool trailing) {
  // Only the bounds are worked out below; the text itself is copied once, at the end.
  TextPart kept{string};
  if (isPlain(set) && isPlain(string)) {
    // Plain texts have the same units in both forms.
    const ByteSet trimmed(narrowText(set));
    const std::string_view units = narrowText(string);
    // The two ends move towards each other and each loop stops where they meet, so a text made up
    // of trimmed characters leaves a length of 0. Trimming spaces at both ends of "  a " gives
    // start 2 and end 3, a part of one unit.
    std::size_t start = 0, end = units.size();
    while (leading && start < end && trimmed.holds(units[start])) ++start;
    while (trailing && end > start && trimmed.holds(units[end - 1])) --end;
    kept = {string, start, end - start};
  } else {
    // One text that is not plain is enough to bring both here, since the two must be compared in
    // the same units.
    const WideView trimmed = text(set), units = text(string);
    // With nothing to keep the search gives `npos`, which the minimum turns into the size of the
    // text.
    const std::size_t start =
        leading ? std::min(units.find_first_not_of(trimmed), units.size()) : 0;
    // With nothing to keep, `npos` + 1 wraps round to 0, the wanted end.
    const std::size_t end = trailing ? units.find_last_not_of(trimmed) + 1 : units.size();
    // The end can lie before the start when every unit is trimmed: for three spaces the start is 3
    // and the end 0. The maximum then makes the length 0 where a bare subtraction would wrap.
    kept = {string, start, std::max(start, end) - start};
  }
  // Wide units fit both branches, because the first one ran only on plain texts.
  return madeText([&](tagnode** out) { return engine.newTextPart(out, kept, TextUnits::Wide); });
}

// The flags say which ends are trimmed, so the three quick trims differ in nothing else. The set
// comes before the text, as in the argument chain.
Operand trimCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record, bool leading,
                 bool trailing) {
  return orderedBinaryCall(engine, head, record, kTexts, [&](Operand set, Operand string) {
    // The templates release nothing after `work` has run, so `work` owns its operands. A Chain for
    // each cell, made before anything that can fail, covers every way out.
    const Chain heldSet(engine, set.cell()), heldString(engine, string.cell());
    return trimmed(engine, heldSet, heldString, leading, trailing);
  });
}

// `text` may be a view of bytes or of wide units; `codeOf` picks the right conversion for its
// characters.
Operand codes(CVyLISPImpl& engine, auto text) {
  return answered(engine, [&](tagnode** out) {
    ListBuilder codes(engine);
    // A failure part of the way leaves the function at once, and the builder goes out of scope
    // with what it has gathered.
    for (const auto character : text) VY_TRY(answer(codes.next(), engine, codeOf(character)));
    return codes.finish(out);
  });
}

// The bytes of the code page are listed in byte mode and wide units otherwise; `f_vl_stringu_list`
// calls `codes` directly to get wide units in either mode.
Operand codesInMode(CVyLISPImpl& engine, const tagnode* string) {
  return inStringModeFor(string, [&](auto textOf) { return codes(engine, textOf(string)); });
}

/// Sorts a list of texts without regard to case. `breakTie` orders those that differ only in case.
LispStatus sortTexts(tagnode** result, const tagnode* list, CVyLISPImpl& engine, auto breakTie) {
  // Nothing is sorted unless the list is proper and holds strings only; one other element makes
  // the answer nil.
  if (isDotted(list) || !std::ranges::all_of(elements(list), isString)) {
    return answerNil(result, engine);
  }
  // The lower-case key is made once for each element rather than in each comparison. The original
  // text travels with it, to break ties and to be the answer.
  std::vector<std::pair<CVyString, WideView>> keyed;
  for (const tagnode* element : elements(list)) {
    keyed.emplace_back(lowerCased(text(element)), text(element));
  }
  // The sort must be stable: when `breakTie` prefers neither of two texts, they keep the order of
  // the list. Equal texts all stay in the result.
  std::ranges::stable_sort(keyed, [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : breakTie(a.second, b.second);
  });
  // Only the originals are answered, so the lowered keys never show.
  return answerList(result, engine, keyed | std::views::values);
}

// Maps each code to itself. The case tables and `f_vl_string_translate` start from a copy and
// change only the entries they need.
constexpr AsciiTable kUnchanged = [] {
  AsciiTable table;
  for (std::size_t code = 0; code < table.size(); ++code) table[code] = char(code);
  return table;
}();

/// Only the letters of ASCII have cases.
constexpr AsciiTable caseTable(char from, char to) {
  // Both arguments are the first letter of an alphabet: from 'a' to 'A' makes the entry for 'c' a
  // 'C', and what lies outside the 26 letters stays.
  AsciiTable table = kUnchanged;
  for (int letter = 0; letter < 26; ++letter) table[std::size_t(from + letter)] = char(to + letter);
  return table;
}
constexpr AsciiTable kToUpper = caseTable('a', 'A'), kToLower = caseTable('A', 'a');

// There are three ways: a table for plain texts, the string class for wide mode, and single bytes
// for byte mode.
Operand caseChanged(CVyLISPImpl& engine, const tagnode* string, bool lower) {
  if (isPlain(string)) {
    return madeText([&](tagnode** out) {
      return engine.newTranslatedText(out, string, lower ? kToLower : kToUpper);
    });
  }
  // Reached only with a text that is not plain, so the mode matters now.
  if (!inByteMode()) {
    CVyString changed(text(string));
    lower ? changed.makeLower() : changed.makeUpper();
    return madeText([&](tagnode** out) { return answer(out, engine, changed); });
  }
  // Byte by byte, where a byte whose changed character the code page cannot hold stays as it is.
  std::string bytes(narrowText(string));
  for (char& byte : bytes) {
    // The byte is changed as a wide string of one character, and only the first unit of the result
    // is used, so the text keeps its number of bytes.
    CVyString character(std::u16string(1, fromCodePage(byte)));
    lower ? character.makeLower() : character.makeUpper();
    byte = toCodePage(character[0]).value_or(byte);
  }
  return madeText([&](tagnode** out) { return answer(out, engine, std::string_view(bytes)); });
}

// In byte mode a code of the upper half is a byte of the code page, taken as it stands.
Operand character(CVyLISPImpl& engine, std::int32_t code) {
  // The range is tested before the mode, so a code outside the upper half never asks the host. The
  // view points to a local byte, which is still there because `madeText` stores the text before it
  // returns.
  if (code >= 0x80 && code <= 0xFF && inByteMode()) {
    const char byte = char(code);
    return madeText([&](tagnode** out) { return answer(out, engine, std::string_view(&byte, 1)); });
  }
  // The conversion keeps the low 16 bits: 65601 gives the same unit as 65, an 'A'.
  const auto unit = char16_t(code);
  return madeText([&](tagnode** out) { return answer(out, engine, WideView(&unit, 1)); });
}

/// The text of the codes at the start of a list.
Operand fromCodes(CVyLISPImpl& engine, const tagnode* list) {
  if (!inByteMode()) {
    CVyString string;
    // Reading stops at the end of the list or at the first element that is not an integer, without
    // an error: (65 66 "x" 67) gives "AB".
    for (const tagnode* code = firstElement(list); isInt(code); code = code->cdr) {
      string += char16_t(integer(code));
    }
    return madeText([&](tagnode** out) { return answer(out, engine, string); });
  }
  // In byte mode every code is one byte of the code page, a negative one too.
  std::string bytes;
  // A code above 255 ends the text here as well: (65 300 66) gives "A".
  for (const tagnode* code = firstElement(list); isInt(code) && integer(code) <= 0xFF;
       code = code->cdr) {
    // A negative code passes the test above and keeps its low eight bits, so -1 becomes the byte
    // 0xFF.
    bytes += char(integer(code));
  }
  return madeText([&](tagnode** out) { return answer(out, engine, std::string_view(bytes)); });
}

/// Where a pattern first stands in a text at or after a start, in wide units; npos for nowhere.
std::size_t occurrence(const tagnode* pattern, const tagnode* string, std::size_t start) {
  // Both must be plain for the narrow search, whose position then equals the wide one. A start
  // beyond the end finds nothing in either form.
  if (isPlain(pattern) && isPlain(string)) {
    return narrowText(string).find(narrowText(pattern), start);
  }
  return text(string).find(text(pattern), start);
}

Operand position(std::int32_t code, const tagnode* string, const tagnode* start,
                 const tagnode* fromEnd) {
  return inStringModeFor(string, [&](auto textOf) {
    const auto text = textOf(string);
    // The code is cut to the unit of the text that is searched, a byte or 16 bits, and may lose
    // value in doing so.
    const auto wanted = typename decltype(text)::value_type(code);
    const std::size_t skipped = positionOf(start);
    // A code that does not survive the cut cannot be in the text: 300 as a byte would be 44 and
    // find a comma. The second test also covers the empty text and keeps the subtraction below
    // from wrapping.
    if (codeOf(wanted) != code || skipped >= text.size()) return Operand::nil();
    // From the end, `start` says how many units to leave out there, yet the answer counts from the
    // front. For 'b' in "abcab" with 1 left out, the search goes back from index 3 and finds 1.
    return found(isTrue(fromEnd) ? text.rfind(wanted, text.size() - 1 - skipped)
                                 : text.find(wanted, skipped));
  });
}

Operand mismatch(const tagnode* first, const tagnode* second, const tagnode* firstStart,
                 const tagnode* secondStart, const tagnode* ignoreCase) {
  // Case is ignored only if the second start is given and is not negative. Without it the default
  // of -1 turns folding off, whatever the last argument says.
  const bool folded = integerOr(secondStart, -1) >= 0 && isTrue(ignoreCase);
  if (!folded && isPlain(first) && isPlain(second)) {
    const std::string_view a = from(narrowText(first), positionOf(firstStart));
    const std::string_view b = from(narrowText(second), positionOf(secondStart));
    // The answer counts from the first start, not from the beginning of the text: "xyzabc" from 3
    // against "abd" gives 2. If one part runs out without a difference, the answer is its length.
    return Operand(std::int32_t(std::ranges::mismatch(a, b).in1 - a.begin()));
  }
  // Copies rather than views, since folding changes them. Plain texts come this way too when case
  // is to be ignored.
  CVyString a = from(text(first), positionOf(firstStart));
  CVyString b = from(text(second), positionOf(secondStart));
  if (folded) {
    a.makeLower();
    b.makeLower();
  }
  return Operand(std::int32_t(std::ranges::mismatch(a, b).in1 - a.begin()));
}

[[gnu::always_inline]] inline Operand joinedText(CVyLISPImpl& engine,
                                                 std::span<const TextPart> parts) {
  // `parts` refers to an array of the caller, which is enough because the text is joined before
  // this returns.
  return madeText(
      [&](tagnode** out) { return engine.newJoinedText(out, parts, TextUnits::Bytes); });
}

// Out of the way of the commoner join of two, whose frame it would make larger.
[[gnu::noinline]] Operand joinThree(CVyLISPImpl& engine, const tagnode* head,
                                    const tagFNCINFO& record) {
  // Any value that is not a text makes the call go in full, where the refusal is worked out.
  const auto texts = [](Operand a, Operand b, Operand c) { return kTexts(a, b) && isText(c); };
  return orderedTernaryCall(engine, head, record, texts, [&](Operand a, Operand b, Operand c) {
    const Chain first(engine, a.cell()), second(engine, b.cell()), third(engine, c.cell());
    const TextPart parts[] = {{first}, {second}, {third}};
    return joinedText(engine, parts);
  });
}

// The same for a part of a given length.
[[gnu::noinline]] Operand partOfLength(CVyLISPImpl& engine, const tagnode* head,
                                       const tagFNCINFO& record) {
  // A nil length is plain too and means the rest of the text, while a value of another type is
  // left to the full call.
  const auto plain = [](Operand string, Operand start, Operand length) {
    return isText(string) && start.isInteger() && (length.isInteger() || length.isNil());
  };
  return orderedTernaryCall(
      engine, head, record, plain, [&](Operand string, Operand start, Operand length) {
        const Chain held(engine, string.cell());
        // Does for an operand what `lengthOf` does for a cell, so both ways must treat negative
        // and nil lengths alike.
        const std::size_t count =
            length.isInteger() ? positionOf(length.integer()) : std::string_view::npos;
        return substring(engine, held, start.integer(), count, unitsInMode(held));
      });
}

}  // namespace

LispStatus CLispImpl::f_strlen(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The mode is asked once for all the strings, so the sum never mixes bytes with wide units.
  return inStringMode([&](auto textOf) { return totalLength(result, args, *engine, textOf); });
}

Operand CLispImpl::quick_strlen(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  return unaryCall(engine, head, record, isText, [&](Operand string) {
    const Chain held(engine, string.cell());
    // The narrow size is used for plain texts in either mode, where it equals the wide one.
    return Operand(
        int(unitsInMode(held) == TextUnits::Bytes ? narrowText(held).size() : text(held).size()));
  });
}

LispStatus CLispImpl::f_strulen(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Passes the wide reader itself, so the count does not depend on the mode.
  return totalLength(result, args, *engine, text);
}

// Joining the code-page texts joins the wide ones too, so the mode makes no difference.
LispStatus CLispImpl::f_strcat(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->newJoinedText(result, args);
}

Operand CLispImpl::quick_strcat(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  // Four or more arguments go this way too, and the ternary call sends them on to be done in full.
  // The binary call below does the same for none or one.
  if (head->cdr && head->cdr->cdr && head->cdr->cdr->cdr) return joinThree(engine, head, record);
  return orderedBinaryCall(engine, head, record, kTexts, [&](Operand a, Operand b) {
    const Chain first(engine, a.cell()), second(engine, b.cell());
    const TextPart parts[] = {{first}, {second}};
    return joinedText(engine, parts);
  });
}

LispStatus CLispImpl::f_substr(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The types of the text and the start are not tested here; `integer` presumes that the second
  // argument is one. `store` turns the operand, or its failure, into the result and status.
  return engine->store(
      substring(*engine, args, integer(args->cdr), lengthOf(args->cdr->cdr), unitsInMode(args)),
      result);
}

Operand CLispImpl::quick_substr(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  const auto plain = [](Operand string, Operand start) {
    return isText(string) && start.isInteger();
  };
  // Must come before the binary call, which would send three arguments to the full call and miss
  // the shortcut.
  if (head->cdr && head->cdr->cdr && head->cdr->cdr->cdr) return partOfLength(engine, head, record);
  return orderedBinaryCall(engine, head, record, plain, [&](Operand string, Operand start) {
    const Chain held(engine, string.cell());
    return substring(engine, held, start.integer(), std::string_view::npos, unitsInMode(held));
  });
}

LispStatus CLispImpl::f_substru(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Shares `substring` with `f_substr` but fixes the units, so positions count wide units even in
  // byte mode.
  return engine->store(
      substring(*engine, args, integer(args->cdr), lengthOf(args->cdr->cdr), TextUnits::Wide),
      result);
}

LispStatus CLispImpl::f_strcase(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Without a second argument the flag is false and the text goes to upper case; the quick way for
  // one argument passes that false itself.
  return engine->store(caseChanged(*engine, args, isTrue(args->cdr)), result);
}

Operand CLispImpl::quick_strcase(CVyLISPImpl& engine, const tagnode* head,
                                 const tagFNCINFO& record) {
  if (head->cdr && head->cdr->cdr) {
    // The second operand is not looked at, because a value of any type can serve as the flag.
    const auto plain = [](Operand string, Operand) { return isText(string); };
    return orderedBinaryCall(engine, head, record, plain, [&](Operand string, Operand lower) {
      const Chain held(engine, string.cell());
      // The flag need not be a cell, so it cannot be put under a Chain through `cell()` as the
      // text is.
      const HeldOperand flag(engine, lower);
      return caseChanged(engine, held, isTrue(flag));
    });
  }
  return unaryCall(engine, head, record, isText, [&](Operand string) {
    const Chain held(engine, string.cell());
    return caseChanged(engine, held, false);
  });
}

LispStatus CLispImpl::f_ascii(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(codeAt(args, 0), result);
}

Operand CLispImpl::quick_ascii(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, isText, [&](Operand string) {
    const Chain held(engine, string.cell());
    return codeAt(held, 0);
  });
}

LispStatus CLispImpl::f_vl_string_elt(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // An index outside the text is no failure: `codeAt` answers 0 for it.
  return engine->store(codeAt(args, integer(args->cdr)), result);
}

Operand CLispImpl::quick_vl_string_elt(CVyLISPImpl& engine, const tagnode* head,
                                       const tagFNCINFO& record) {
  const auto plain = [](Operand string, Operand at) { return isText(string) && at.isInteger(); };
  return orderedBinaryCall(engine, head, record, plain, [&](Operand string, Operand at) {
    const Chain held(engine, string.cell());
    return codeAt(held, at.integer());
  });
}

LispStatus CLispImpl::f_chr(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(character(*engine, integer(args)), result);
}

Operand CLispImpl::quick_chr(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const auto plain = [](Operand code) { return code.isInteger(); };
  // No Chain is needed, as a number in an operand has no cell to hold.
  return unaryCall(engine, head, record, plain,
                   [&](Operand code) { return character(engine, code.integer()); });
}

LispStatus CLispImpl::f_vl_string_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(codesInMode(*engine, args), result);
}

Operand CLispImpl::quick_vl_string_list(CVyLISPImpl& engine, const tagnode* head,
                                        const tagFNCINFO& record) {
  return unaryCall(engine, head, record, isText, [&](Operand string) {
    const Chain held(engine, string.cell());
    return codesInMode(engine, held);
  });
}

LispStatus CLispImpl::f_vl_stringu_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(codes(*engine, text(args)), result);
}

LispStatus CLispImpl::f_vl_list_string(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // `fromCodes` expects a list, so anything else is refused first. The quick way makes the same
  // test its condition and leaves the refusal to the full call.
  if (!engine->LIIS_isListe(args)) return LispStatus::InvalidParameter;
  return engine->store(fromCodes(*engine, args), result);
}

Operand CLispImpl::quick_vl_list_string(CVyLISPImpl& engine, const tagnode* head,
                                        const tagFNCINFO& record) {
  const auto plain = [](Operand list) {
    return list.isCell() && CVyLISPImpl::LIIS_isListe(list.cell());
  };
  return unaryCall(engine, head, record, plain, [&](Operand list) {
    const Chain held(engine, list.cell());
    return fromCodes(engine, held);
  });
}

LispStatus CLispImpl::f_vl_string_left_trim(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The set is the first argument and the text the second; the two flags are the start and the
  // end.
  return engine->store(trimmed(*engine, args, args->cdr, true, false), result);
}

Operand CLispImpl::quick_vl_string_left_trim(CVyLISPImpl& engine, const tagnode* head,
                                             const tagFNCINFO& record) {
  return trimCall(engine, head, record, true, false);
}

LispStatus CLispImpl::f_vl_string_right_trim(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(trimmed(*engine, args, args->cdr, false, true), result);
}

Operand CLispImpl::quick_vl_string_right_trim(CVyLISPImpl& engine, const tagnode* head,
                                              const tagFNCINFO& record) {
  return trimCall(engine, head, record, false, true);
}

LispStatus CLispImpl::f_vl_string_trim(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(trimmed(*engine, args, args->cdr, true, true), result);
}

Operand CLispImpl::quick_vl_string_trim(CVyLISPImpl& engine, const tagnode* head,
                                        const tagFNCINFO& record) {
  return trimCall(engine, head, record, true, true);
}

LispStatus CLispImpl::f_vl_string_search(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Without a start the search begins at 0, which is what the quick way for two arguments passes.
  const auto [pattern, string, start] = unpack<3>(args);
  return engine->store(found(occurrence(pattern, string, positionOf(start))), result);
}

Operand CLispImpl::quick_vl_string_search(CVyLISPImpl& engine, const tagnode* head,
                                          const tagFNCINFO& record) {
  return orderedBinaryCall(engine, head, record, kTexts, [&](Operand pattern, Operand string) {
    const Chain heldPattern(engine, pattern.cell()), heldString(engine, string.cell());
    return found(occurrence(heldPattern, heldString, 0));
  });
}

LispStatus CLispImpl::f_vl_string_position(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [code, string, start, fromEnd] = unpack<4>(args);
  return engine->store(position(integer(code), string, start, fromEnd), result);
}

Operand CLispImpl::quick_vl_string_position(CVyLISPImpl& engine, const tagnode* head,
                                            const tagFNCINFO& record) {
  const auto plain = [](Operand code, Operand string) {
    return code.isInteger() && isText(string);
  };
  return orderedBinaryCall(engine, head, record, plain, [&](Operand code, Operand string) {
    const Chain held(engine, string.cell());
    // The null pointers stand for the missing start and direction: a forward search from 0.
    return position(code.integer(), held, nullptr, nullptr);
  });
}

LispStatus CLispImpl::f_vl_string_mismatch(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [first, second, firstStart, secondStart, ignoreCase] = unpack<5>(args);
  return engine->store(mismatch(first, second, firstStart, secondStart, ignoreCase), result);
}

Operand CLispImpl::quick_vl_string_mismatch(CVyLISPImpl& engine, const tagnode* head,
                                            const tagFNCINFO& record) {
  return orderedBinaryCall(engine, head, record, kTexts, [&](Operand first, Operand second) {
    const Chain heldFirst(engine, first.cell()), heldSecond(engine, second.cell());
    // Without a second start there is no folding, so this compares whole texts with regard to
    // case.
    return mismatch(heldFirst, heldSecond, nullptr, nullptr, nullptr);
  });
}

LispStatus CLispImpl::f_vl_string_subst(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [replacement, pattern, string, start] = unpack<4>(args);
  // Only the first occurrence at or after the start is replaced. It is found in wide units, so the
  // parts below must be cut in wide units as well.
  const std::size_t position = occurrence(pattern, string, positionOf(start));
  if (position == WideView::npos) return engine->newTextPart(result, {string}, TextUnits::Wide);
  // The text before the pattern, the replacement, and the text after the pattern. Putting "ob" for
  // "o" in "foot" finds 1 and joins "f", "ob" and "ot". A pattern at either end leaves an empty
  // part there.
  const TextPart parts[] = {
      {string, 0, position}, {replacement}, {string, position + text(pattern).size()}};
  return engine->newJoinedText(result, parts, TextUnits::Wide);
}

LispStatus CLispImpl::f_vl_string_translate(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [sources, targets, string] = unpack<3>(args);
  // Characters are paired by their places, so the two sets must have the same length; otherwise
  // the answer is nil.
  if (text(sources).size() != text(targets).size()) return answerNil(result, *engine);
  if (isPlain(sources) && isPlain(targets) && isPlain(string)) {
    AsciiTable table = kUnchanged;
    // The first of a character's places in `sources` is the one that counts.
    for (std::size_t i = narrowText(sources).size(); i-- > 0;) {
      // Going backwards lets the earliest place write last: with "aa" and "xy" the entry for 'a'
      // is first 'y', then 'x'. Since the sources are plain, their bytes can index the table.
      table[std::size_t(narrowText(sources)[i])] = narrowText(targets)[i];
    }
    return engine->newTranslatedText(result, string, table);
  }
  CVyString translated = text(string);
  for (char16_t& character : translated) {
    // The forward search finds the first place, in keeping with the table above. A changed
    // character is not looked up again, so "ab" to "ba" swaps the two letters.
    if (const std::size_t i = text(sources).find(character); i != WideView::npos) {
      character = text(targets)[i];
    }
  }
  return answer(result, *engine, translated);
}

LispStatus CLispImpl::f_read(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->readFromText(result, text(args));
}

LispStatus CLispImpl::f_translate(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The UTF-8 strings need names, because the pointers from `c_str()` must stay valid through the
  // call to Qt. Qt gives back the source text when it has no translation.
  const std::string context = CVyString(text(args)).utf8_str();
  const std::string source = CVyString(text(args->cdr)).utf8_str();
  return answer(result, *engine,
                CVyString(QCoreApplication::translate(context.c_str(), source.c_str())));
}

LispStatus CLispImpl::f_stringsort(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Never prefers either text, so those that differ only in case keep their order: ("A" "a") stays
  // as it is.
  return sortTexts(result, args, *engine, [](WideView, WideView) { return false; });
}

LispStatus CLispImpl::f_acadstringsort(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The greater text goes first among those that differ only in case. As small letters have the
  // higher codes, ("A" "a") becomes ("a" "A").
  return sortTexts(result, args, *engine, std::greater());
}
