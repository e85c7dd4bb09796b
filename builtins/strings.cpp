// Strings and characters.

#include <QCoreApplication>

#include "builtins/shortcut.h"
#include "engine/text_conversion.h"
#include "platform/os/code_page.h"

namespace {

bool inByteMode() {
  CVySystemServices* host = GetVySystemServices();
  return host && host->GetAppServices()->GetStringMode() == StringMode::Bytes;
}

TextUnits unitsInMode() { return inByteMode() ? TextUnits::Bytes : TextUnits::Wide; }

/// Calls `work` with the function that reads a string in the host's mode, as bytes or as 16-bit
/// units, so that one piece of code serves both.
LispStatus inStringMode(auto work) {
  if (inByteMode()) return work([](const tagnode* string) { return narrowText(string); });
  return work([](const tagnode* string) { return text(string); });
}

/// The same for a search in one string, whose narrow form is the quicker to search and, when the
/// text is plain, counts as the wide one does.
LispStatus inStringModeFor(const tagnode* string, auto work) {
  if (isPlain(string)) return work([](const tagnode* string) { return narrowText(string); });
  return inStringMode(work);
}

int codeOf(char byte) { return static_cast<unsigned char>(byte); }
int codeOf(char16_t unit) { return unit; }

/// A zero-based position that a program gave, where a negative or missing one is 0.
std::size_t positionOf(const tagnode* argument) { return std::max(integerOr(argument, 0), 0); }

std::optional<int> found(std::size_t position) {
  return position == WideView::npos ? std::nullopt : std::optional(int(position));
}

template <class Text>
Text from(Text text, std::size_t start) {
  return text.substr(std::min(start, text.size()));
}

LispStatus totalLength(tagnode** result, tagnode* strings, CVyLISPImpl& engine, auto textOf) {
  std::size_t length = 0;
  for (const tagnode* string : chain(strings)) length += textOf(string).size();
  return answer(result, engine, int(length));
}

LispStatus substring(tagnode** result, tagnode* args, CVyLISPImpl& engine, TextUnits units) {
  const auto [string, start, length] = unpack<3>(args);
  const TextPart part{string, std::size_t(std::max(integer(start), 1) - 1),
                      isInt(length) ? positionOf(length) : std::string_view::npos};
  return engine.newTextPart(result, part, units);
}

LispStatus codeAt(tagnode** result, const tagnode* string, int position, CVyLISPImpl& engine) {
  return inStringMode([&](auto textOf) {
    const auto text = textOf(string);
    return answer(result, engine,
                  position >= 0 && position < std::ssize(text) ? codeOf(text[position]) : 0);
  });
}

/// The text of a string without the characters of `set` at its start, at its end, or at both.
LispStatus trimmed(tagnode** result, tagnode* args, CVyLISPImpl& engine, bool leading,
                   bool trailing) {
  const WideView set = text(args), string = text(args->cdr);
  const std::size_t start = leading ? std::min(string.find_first_not_of(set), string.size()) : 0;
  const std::size_t end = trailing ? string.find_last_not_of(set) + 1 : string.size();
  return engine.newTextPart(result, {args->cdr, start, std::max(start, end) - start},
                            TextUnits::Wide);
}

LispStatus listOfCodes(tagnode** result, CVyLISPImpl& engine, auto text) {
  ListBuilder codes(engine);
  for (const auto character : text) VY_TRY(answer(codes.next(), engine, codeOf(character)));
  return codes.finish(result);
}

/// Sorts a list of texts without regard to case. `breakTie` orders those that differ only in case.
LispStatus sortTexts(tagnode** result, const tagnode* list, CVyLISPImpl& engine, auto breakTie) {
  if (isDotted(list) || !std::ranges::all_of(elements(list), isString)) {
    return answerNil(result, engine);
  }
  std::vector<std::pair<CVyString, WideView>> keyed;
  for (const tagnode* element : elements(list)) {
    keyed.emplace_back(lowerCased(text(element)), text(element));
  }
  std::ranges::stable_sort(keyed, [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : breakTie(a.second, b.second);
  });
  return answerList(result, engine, keyed | std::views::values);
}

constexpr AsciiTable kUnchanged = [] {
  AsciiTable table;
  for (std::size_t code = 0; code < table.size(); ++code) table[code] = char(code);
  return table;
}();

/// Only the letters of ASCII have cases.
constexpr AsciiTable caseTable(char from, char to) {
  AsciiTable table = kUnchanged;
  for (int letter = 0; letter < 26; ++letter) table[std::size_t(from + letter)] = char(to + letter);
  return table;
}
constexpr AsciiTable kToUpper = caseTable('a', 'A'), kToLower = caseTable('A', 'a');

}  // namespace

LispStatus CLispImpl::f_strlen(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return inStringMode([&](auto textOf) { return totalLength(result, args, *engine, textOf); });
}

Operand CLispImpl::quick_strlen(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  const auto isText = [](Operand value) { return value.isCell() && isString(value.cell()); };
  return unaryCall(engine, head, record, isText, [&](Operand string) {
    const Chain held(engine, string.cell());
    return Operand(int(inByteMode() ? narrowText(held).size() : text(held).size()));
  });
}

LispStatus CLispImpl::f_strulen(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return totalLength(result, args, *engine, text);
}

// Joining the code-page texts joins the wide ones too, so the mode makes no difference.
LispStatus CLispImpl::f_strcat(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->newJoinedText(result, args);
}

LispStatus CLispImpl::f_substr(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return substring(result, args, *engine, unitsInMode());
}

LispStatus CLispImpl::f_substru(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return substring(result, args, *engine, TextUnits::Wide);
}

LispStatus CLispImpl::f_strcase(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const bool lower = isTrue(args->cdr);
  if (isPlain(args)) return engine->newTranslatedText(result, args, lower ? kToLower : kToUpper);
  if (!inByteMode()) {
    CVyString string(text(args));
    return answer(result, *engine, lower ? string.makeLower() : string.makeUpper());
  }
  // Byte by byte, where a byte whose changed character the code page cannot hold stays as it is.
  std::string bytes(narrowText(args));
  for (char& byte : bytes) {
    CVyString character(std::u16string(1, fromCodePage(byte)));
    lower ? character.makeLower() : character.makeUpper();
    byte = toCodePage(character[0]).value_or(byte);
  }
  return answer(result, *engine, std::string_view(bytes));
}

LispStatus CLispImpl::f_ascii(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return codeAt(result, args, 0, *engine);
}

LispStatus CLispImpl::f_vl_string_elt(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return codeAt(result, args, integer(args->cdr), *engine);
}

// In byte mode a code of the upper half is a byte of the code page, taken as it stands.
LispStatus CLispImpl::f_chr(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const std::int32_t code = integer(args);
  if (code >= 0x80 && code <= 0xFF && inByteMode()) {
    const char byte = char(code);
    return answer(result, *engine, std::string_view(&byte, 1));
  }
  const auto character = char16_t(code);
  return answer(result, *engine, WideView(&character, 1));
}

LispStatus CLispImpl::f_vl_string_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return inStringMode([&](auto textOf) { return listOfCodes(result, *engine, textOf(args)); });
}

LispStatus CLispImpl::f_vl_stringu_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return listOfCodes(result, *engine, text(args));
}

LispStatus CLispImpl::f_vl_list_string(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!engine->LIIS_isListe(args)) return LispStatus::InvalidParameter;
  if (!inByteMode()) {
    CVyString string;
    for (const tagnode* code = firstElement(args); isInt(code); code = code->cdr) {
      string += char16_t(integer(code));
    }
    return answer(result, *engine, string);
  }
  // In byte mode every code is one byte of the code page, a negative one too.
  std::string bytes;
  for (const tagnode* code = firstElement(args); isInt(code) && integer(code) <= 0xFF;
       code = code->cdr) {
    bytes += char(integer(code));
  }
  return answer(result, *engine, std::string_view(bytes));
}

LispStatus CLispImpl::f_vl_string_left_trim(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return trimmed(result, args, *engine, true, false);
}

LispStatus CLispImpl::f_vl_string_right_trim(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return trimmed(result, args, *engine, false, true);
}

LispStatus CLispImpl::f_vl_string_trim(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return trimmed(result, args, *engine, true, true);
}

LispStatus CLispImpl::f_vl_string_search(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [pattern, string, start] = unpack<3>(args);
  const auto search = [&](auto textOf) {
    return answer(result, *engine, found(textOf(string).find(textOf(pattern), positionOf(start))));
  };
  if (isPlain(pattern) && isPlain(string)) {
    return search([](const tagnode* cell) { return narrowText(cell); });
  }
  return search([](const tagnode* cell) { return text(cell); });
}

LispStatus CLispImpl::f_vl_string_position(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [code, string, start, fromEnd] = unpack<4>(args);
  return inStringModeFor(string, [&](auto textOf) {
    const auto text = textOf(string);
    const auto wanted = typename decltype(text)::value_type(integer(code));
    const std::size_t skipped = positionOf(start);
    if (codeOf(wanted) != integer(code) || skipped >= text.size()) {
      return answerNil(result, *engine);
    }
    return answer(result, *engine,
                  found(isTrue(fromEnd) ? text.rfind(wanted, text.size() - 1 - skipped)
                                        : text.find(wanted, skipped)));
  });
}

LispStatus CLispImpl::f_vl_string_mismatch(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [first, second, firstStart, secondStart, ignoreCase] = unpack<5>(args);
  CVyString a = from(text(first), positionOf(firstStart));
  CVyString b = from(text(second), positionOf(secondStart));
  if (integerOr(secondStart, -1) >= 0 && isTrue(ignoreCase)) {
    a.makeLower();
    b.makeLower();
  }
  return answer(result, *engine, int(std::ranges::mismatch(a, b).in1 - a.begin()));
}

LispStatus CLispImpl::f_vl_string_subst(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [replacement, pattern, string, start] = unpack<4>(args);
  const std::size_t position = text(string).find(text(pattern), positionOf(start));
  if (position == WideView::npos) return engine->newTextPart(result, {string}, TextUnits::Wide);
  const TextPart parts[] = {
      {string, 0, position}, {replacement}, {string, position + text(pattern).size()}};
  return engine->newJoinedText(result, parts, TextUnits::Wide);
}

LispStatus CLispImpl::f_vl_string_translate(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [sources, targets, string] = unpack<3>(args);
  if (text(sources).size() != text(targets).size()) return answerNil(result, *engine);
  if (isPlain(sources) && isPlain(targets) && isPlain(string)) {
    AsciiTable table = kUnchanged;
    // The first of a character's places in `sources` is the one that counts.
    for (std::size_t i = narrowText(sources).size(); i-- > 0;) {
      table[std::size_t(narrowText(sources)[i])] = narrowText(targets)[i];
    }
    return engine->newTranslatedText(result, string, table);
  }
  CVyString translated = text(string);
  for (char16_t& character : translated) {
    if (const auto i = found(text(sources).find(character))) character = text(targets)[*i];
  }
  return answer(result, *engine, translated);
}

LispStatus CLispImpl::f_read(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->readFromText(result, text(args));
}

LispStatus CLispImpl::f_translate(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const std::string context = CVyString(text(args)).utf8_str();
  const std::string source = CVyString(text(args->cdr)).utf8_str();
  return answer(result, *engine,
                CVyString(QCoreApplication::translate(context.c_str(), source.c_str())));
}

LispStatus CLispImpl::f_stringsort(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return sortTexts(result, args, *engine, [](WideView, WideView) { return false; });
}

LispStatus CLispImpl::f_acadstringsort(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return sortTexts(result, args, *engine, std::greater());
}
