/*
 * Parses a pattern once into alternatives, each a flat list of elements, and tests whole texts
 * against those lists. The parsing functions share one view and take what they read off its front,
 * so the order in which they try things is the grammar. Matching walks text and elements side by
 * side and falls back to the latest star instead of recursing.
 */
#include "platform/sdk/wildcards.h"

#include <algorithm>

namespace {

bool skip(WideView& rest, char16_t character) {
  if (!rest.starts_with(character)) return false;
  rest.remove_prefix(1);
  return true;
}

/// The next character, or the one behind it when that is a back-quote.
char16_t takeLiteral(WideView& rest) {
  // `rest` must not be empty. A back-quote that ends the pattern has nothing behind it and is
  // taken as itself.
  if (rest.size() > 1) skip(rest, u'`');
  const char16_t character = rest.front();
  rest.remove_prefix(1);
  return character;
}

}  // namespace

WildcardPattern::WildcardPattern(WideView rest) {
  bool bracketsClose = true;
  // Runs once even for an empty pattern, which gives one alternative without elements that matches
  // the empty text alone.
  do {
    Alternative& alternative = alternatives_.emplace_back();
    alternative.negated = skip(rest, u'~');
    while (!rest.empty() && rest.front() != u',') {
      alternative.elements.push_back(takeElement(rest, bracketsClose));
    }
  } while (skip(rest, u','));
}

WildcardPattern::Element WildcardPattern::takeElement(WideView& rest, bool& bracketsClose) {
  if (skip(rest, u'#')) return {Element::Digit};
  if (skip(rest, u'@')) return {Element::Letter};
  if (skip(rest, u'.')) return {Element::Other};
  if (skip(rest, u'?')) return {Element::Any};
  if (skip(rest, u'*')) return {Element::AnyText};
  if (bracketsClose && rest.starts_with(u'[')) {
    // A bracket that is never closed stands for itself, and so does each one after it.
    Element set{Element::OneOf};
    // `takeSet` moves `rest` only when it finds the end, so on failure the bracket is still there
    // for `takeLiteral`.
    if ((bracketsClose = takeSet(rest, set))) return set;
  }
  return {Element::Literal, takeLiteral(rest)};
}

bool WildcardPattern::takeSet(WideView& pattern, Element& set) {
  WideView rest = pattern.substr(1);
  if (skip(rest, u'~')) set.kind = Element::NoneOf;
  while (!rest.empty()) {
    // A closing bracket that comes first is a member: `[]a]` accepts `]` and `a`.
    if (!set.ranges.empty() && skip(rest, u']')) {
      pattern = rest;
      return true;
    }
    const char16_t first = takeLiteral(rest);
    // The dash is taken last, once something other than the end is known to follow: `[a-c]` is a
    // range, `[a-]` holds `a` and `-`.
    const bool isRange = rest.size() > 1 && rest[1] != u']' && skip(rest, u'-');
    set.ranges.emplace_back(first, isRange ? takeLiteral(rest) : first);
  }
  return false;
}

bool WildcardPattern::Element::accepts(char16_t character) const {
  const auto holds = [character](auto range) {
    return character >= range.first && character <= range.second;
  };
  switch (kind) {
    case Literal: return character == literal;
    case Digit: return QChar::isDigit(character);
    case Letter: return QChar::isLetter(character);
    case Other: return !QChar::isLetterOrNumber(character);
    case OneOf: return std::ranges::any_of(ranges, holds);
    case NoneOf: return std::ranges::none_of(ranges, holds);
    default: return true;
  }
}

// Only the latest star ever needs to take more, which keeps the work within text times pattern.
bool WildcardPattern::Alternative::matches(WideView text) const {
  std::size_t element = 0, afterStar = 0, starEnd = 0;
  // What follows a star can only begin where the character that it starts with stands.
  const auto nextChance = [&](std::size_t from) {
    // With no such character left this gives the end of the text, and the literal still unmatched
    // then fails the final check.
    if (afterStar == elements.size() || elements[afterStar].kind != Element::Literal) return from;
    return std::min(text.find(elements[afterStar].literal, from), text.size());
  };
  for (std::size_t position = 0; position < text.size();) {
    const Element* current = element < elements.size() ? &elements[element] : nullptr;
    if (current && current->kind == Element::AnyText) {
      afterStar = ++element;
      position = starEnd = nextChance(position);
    } else if (current && current->accepts(text[position])) {
      ++element;
      ++position;
    } else if (afterStar > 0) {
      // The star takes one more character and what follows it starts over. `*ab` on `aab` fails at
      // the second `a` and succeeds with the star holding the first.
      element = afterStar;
      position = starEnd = nextChance(starEnd + 1);
    } else {
      return false;
    }
  }
  return std::all_of(elements.begin() + std::ptrdiff_t(element), elements.end(),
                     [](const Element& left) { return left.kind == Element::AnyText; });
}

bool WildcardPattern::matches(WideView text) const {
  return std::ranges::any_of(alternatives_, [text](const Alternative& alternative) {
    return alternative.matches(text) != alternative.negated;
  });
}
