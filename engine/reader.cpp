// The reader: from the characters of the current environment to cells.

#include "engine/device.h"
#include "engine/number_syntax.h"
#include "engine/owners.h"
#include "engine/protected_source.h"
#include "platform/os/stack.h"

namespace {

constexpr std::size_t kLongestAtom = 63'999;
constexpr std::size_t kLongestString = 63'997;
constexpr WideView kForeignHeader = u"AutoCAD PROTECTED LISP file";

// The reader asks these of every character: comparisons, which the compiler folds into a test or
// two, not searches of a text.
bool LIIS_isblank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\r';
}

/// Whether a character ends a token.
bool LIIS_isAbschluss(char16_t c) {
  return c == 0 || c == u'"' || c == u'\'' || c == u'(' || c == u')' || c == u';' ||
         LIIS_isblank(c);
}

/// The token of a text that may be one number alone between blanks; empty for any other text. A
/// point may not come first, where the reader takes it for that of a dotted pair.
WideView loneNumber(WideView text) {
  while (!text.empty() && LIIS_isblank(text.front())) text.remove_prefix(1);
  while (!text.empty() && LIIS_isblank(text.back())) text.remove_suffix(1);
  const auto isNumeric = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || WideView(u"+-.eE").find(c) != WideView::npos;
  };
  const bool mayBeNumber = !text.empty() && text.size() <= kLongestAtom && text.front() != u'.' &&
                           std::ranges::all_of(text, isNumeric);
  return mayBeNumber ? text : WideView();
}

}  // namespace

/// Each `parse` operation starts at the first character of its construct and takes all of it.
class Reader {
 public:
  explicit Reader(CVyLISPImpl& engine) : engine_(engine), input_(*engine.environment_) {}

  LispStatus parseTopLevel(tagnode** out) {
    const LispStatus status = skipToElement();
    if (status == LispStatus::EndOfInput) return LispStatus::Ok;
    VY_TRY(status);
    if (current_ == u'(') input_.pastFirstLine = true;
    if (input_.pastFirstLine) return parseWholeList(out);
    VY_TRY(LIPA_skipProtect());
    return parseTopLevel(out);
  }

  LispStatus parseWholeList(tagnode** out) {
    VY_TRY(peek());
    if (current_ != u'(') return LispStatus::ParenthesisMissing;
    const LispStatus status = parseList(out);
    return status == LispStatus::EndOfInput ? LispStatus::IncompleteExpression : status;
  }

 private:
  using ReadMode = CVyLISPImpl::ReadMode;

  /// Where an element starts. Only files have positions.
  struct Position {
    SourcePlace place = kNoPlace;
    std::uint16_t column = 0;

    void mark(tagnode* cell) const {
      setSourcePlace(cell, place);
      cell->column = column;
    }
  };

  Position here() const {
    if (!input_.file) return {};
    const auto& file = input_.file->car->as.file;
    return {{file.sourceId, file.device->lineCount()}, std::uint16_t(input_.position + 1)};
  }

  bool isStored() const { return input_.kind == tagEnvironment::Kind::Stored; }

  LispStatus peek() { return engine_.LIIO_chareinW(&current_, ReadMode::PeekNext); }
  LispStatus peekInLine() { return engine_.LIIO_chareinW(&current_, ReadMode::Peek); }
  LispStatus take() { return engine_.LIIO_chareinW(&current_, ReadMode::Take); }

  LispStatus skipBlanks() {
    VY_TRY(peek());
    while (LIIS_isblank(current_)) {
      VY_TRY(take());
      VY_TRY(peek());
    }
    return current_ == 0 ? LispStatus::EndOfInput : LispStatus::Ok;
  }

  LispStatus skipToElement() {
    VY_TRY(skipBlanks());
    while (current_ == u';') {
      input_.pastFirstLine = true;
      VY_TRY(LIPA_skipKomment());
      VY_TRY(skipBlanks());
    }
    return LispStatus::Ok;
  }

  /// Skips a comment: to the end of the line, or from ";|" to "|;".
  LispStatus LIPA_skipKomment() {
    VY_TRY(take());
    VY_TRY(peekInLine());
    if (current_ == u'|') {
      VY_TRY(take());
      for (bool mayClose = false;; mayClose = current_ == u'|' && !mayClose) {
        VY_TRY(take());
        if (mayClose && current_ == u';') return LispStatus::Ok;
      }
    }
    while (current_ != u'\n' && current_ != u'\r' && current_ != 0) {
      VY_TRY(take());
      VY_TRY(peekInLine());
    }
    return LispStatus::Ok;
  }

  /// A source that begins with neither a list nor a comment can only be a protected one.
  LispStatus LIPA_skipProtect() {
    input_.pastFirstLine = true;
    const WideView line = WideView(input_.line).substr(input_.position);
    if (line.starts_with(kForeignHeader)) return LispStatus::ForeignProtectedFile;
    if (!input_.file || !line.starts_with(protectedHeaderTag())) {
      return LispStatus::ParenthesisMissing;
    }
    return engine_.readProtectedBody();
  }

  LispStatus parseElement(tagnode** out) {
    if (stackIsLow()) return LispStatus::TooDeep;
    switch (current_) {
      case u'"': return LIPA_parseString(out);
      case u'\'': return LIPA_parseQuote(out);
      case u'(': return parseList(out);
      default: return LIPA_parseAlphNum(out);
    }
  }

  LispStatus parseList(tagnode** out) {
    const ScopedValue level(engine_.iParseLevel, engine_.iParseLevel + 1);
    const LispStatus status = parseElements(out);
    // The innermost list fails first: the report of the request gives its depth.
    int& failedLevel = engine_.request_.failedParseLevel;
    if (status != LispStatus::Ok && failedLevel == 0) failedLevel = engine_.iParseLevel;
    return status;
  }

  LispStatus parseElements(tagnode** out) {
    const Position start = here();
    ListBuilder list(engine_);
    Node_Type type = Node_Type::LIST;
    VY_TRY(take());
    while (true) {
      // Only blanks may stand between a dotted tail and the closing parenthesis.
      VY_TRY(type == Node_Type::LIST_DOTTED ? skipBlanks() : skipToElement());
      if (current_ == u')') break;
      if (type == Node_Type::LIST_DOTTED) return LispStatus::NoDottedPair;
      VY_TRY(current_ == u'.' ? LIPA_parsePktPr(list, type) : parseElement(list.next()));
    }
    VY_TRY(take());
    VY_TRY(list.finish(out, type));
    start.mark(*out);
    return LispStatus::Ok;
  }

  /// Reads what follows a dot, which may only follow a single atom.
  LispStatus LIPA_parsePktPr(ListBuilder& list, Node_Type& type) {
    if (!CVyLISPImpl::LIIS_isAtom(list.first()) || list.first()->cdr) {
      return LispStatus::NoDottedPair;
    }
    VY_TRY(take());
    const LispStatus status = parseTail(list, type);
    const bool isSyntax = status == LispStatus::EndOfInput || status == LispStatus::OperandTooLong;
    return isSyntax ? LispStatus::NoDottedPair : status;
  }

  LispStatus parseTail(ListBuilder& list, Node_Type& type) {
    VY_TRY(skipBlanks());
    if (current_ == u'\'' || current_ == u')' || current_ == u';') return LispStatus::NoDottedPair;
    const bool isList = current_ == u'(';
    Chain tail(engine_);
    VY_TRY(parseElement(tail.out()));
    if (!isList || isDotted(tail)) type = Node_Type::LIST_DOTTED;
    *list.next() = isList ? std::exchange(tail->car, nullptr) : tail.take();
    return LispStatus::Ok;
  }

  LispStatus LIPA_parseQuote(tagnode** out) {
    const Position start = here();
    ListBuilder form(engine_);
    VY_TRY(take());
    VY_TRY(engine_.LISV_newNodeVar(form.next(), engine_.quoteSymbol_));
    start.mark(form.first());
    VY_TRY(skipBlanks());
    if (current_ != u')' && current_ != u';') VY_TRY(parseElement(form.next()));
    VY_TRY(form.finish(out));
    start.mark(*out);
    return LispStatus::Ok;
  }

  /// Reads a number, nil or a symbol.
  LispStatus LIPA_parseAlphNum(tagnode** out) {
    const Position start = here();
    const bool mayBeTruth = current_ == u't' && isStored();
    token_.clear();
    while (!LIIS_isAbschluss(current_)) {
      if (token_.size() == kLongestAtom) return LispStatus::OperandTooLong;
      token_ += current_ >= u'a' && current_ <= u'z' ? current_ - (u'a' - u'A') : current_;
      VY_TRY(take());
      VY_TRY(peek());
    }
    VY_TRY(mayBeTruth && token_ == u"T" ? engine_.LISV_newNodeBoolF(out, true) : makeAtom(out));
    start.mark(*out);
    if (isSymbol(*out) && input_.file) start.mark((*out)->car);
    return LispStatus::Ok;
  }

  LispStatus makeAtom(tagnode** out) {
    if (const auto value = LIIS_isVorzGZahl(token_)) return engine_.LISV_newNodeIntF(out, *value);
    if (const auto value = LIIS_isVorzZahl(token_)) return engine_.LISV_newNodeDoublF(out, *value);
    if (token_ == u"NIL") return engine_.LISV_newNodeBoolF(out, false);
    return engine_.LISV_newNodeV(out, token_);
  }

  LispStatus LIPA_parseString(tagnode** out) {
    const Position start = here();
    token_.clear();
    VY_TRY(take());
    while (true) {
      VY_TRY(take());
      char16_t character = current_;
      if (character == u'"') break;
      if (character == u'\\') {
        VY_TRY(LIPA_InterprBackSl(character));
      } else if (character == u'\r') {
        VY_TRY(peekInLine());
        if (current_ == u'\n') continue;
      }
      if (token_.size() == kLongestString && !isStored()) return LispStatus::OperandTooLong;
      token_ += character;
    }
    VY_TRY(input_.file ? engine_.newPlacedString(out, token_)
                       : engine_.LISV_newNodeWString(out, token_));
    start.mark(*out);
    return LispStatus::Ok;
  }

  /// Reads the escape that follows a backslash.
  LispStatus LIPA_InterprBackSl(char16_t& character) {
    VY_TRY(peek());
    if (current_ >= u'0' && current_ <= u'7') return parseCode(character, 8, 3);
    VY_TRY(take());
    switch (character = current_) {
      case u'e': character = kEscape; break;
      case u'n': character = u'\n'; break;
      case u'r': character = u'\r'; break;
      case u't': character = u'\t'; break;
      case u'U':
        VY_TRY(peekInLine());
        if (current_ != u'+') break;
        VY_TRY(take());
        return parseCode(character, 16, 4);
      default: break;
    }
    return LispStatus::Ok;
  }

  /// Hexadecimal digits count in either case, as the wide digit test of C counts them.
  LispStatus parseCode(char16_t& code, int base, int mostDigits) {
    for (code = 0; mostDigits > 0; --mostDigits) {
      VY_TRY(peekInLine());
      const int digit = digitValue(current_);
      if (digit < 0 || digit >= base) break;
      code = char16_t(code * base + digit);
      VY_TRY(take());
    }
    return LispStatus::Ok;
  }

  static int digitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
  }

  CVyLISPImpl& engine_;
  tagEnvironment& input_;
  char16_t current_ = 0;  // the character last peeked at or taken
  std::u16string token_;
};

LispStatus CVyLISPImpl::LIPA_Startparse(tagnode** out) {
  *out = nullptr;
  return Reader(*this).parseTopLevel(out);
}

LispStatus CVyLISPImpl::LIPA_parse(tagnode** out) { return Reader(*this).parseWholeList(out); }

LispStatus CVyLISPImpl::LIPA_skipBlank(char16_t* current) {
  VY_TRY(LIIO_chareinW(current, ReadMode::Peek));
  while (LIIS_isblank(*current)) {
    VY_TRY(LIIO_chareinW(current, ReadMode::Take));
    VY_TRY(LIIO_chareinW(current, ReadMode::Peek));
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::readFromText(tagnode** out, WideView text, tagEnvironment::Kind kind) {
  // Programs read many numbers from texts, and such a token gives its value as the reader would.
  if (const WideView token = loneNumber(text); !token.empty()) {
    if (const auto value = LIIS_isVorzGZahl(token)) return LISV_newNodeIntF(out, *value);
    if (const auto value = LIIS_isVorzZahl(token)) return LISV_newNodeDoublF(out, *value);
  }
  const InputScope input(*this, u"(" + CVyString(text) + u"\n)", kind);
  Chain expressions(*this);
  VY_TRY(LIPA_parse(expressions.out()));
  const tagnode* first = firstElement(expressions);
  return first ? LISV_newNodeCopyTyp(out, first) : LISV_newNodeNIL(out);
}
