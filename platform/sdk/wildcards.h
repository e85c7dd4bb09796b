#pragma once

#include <vector>

#include "platform/os/string.h"

/// A pattern that a whole text matches or not. Case counts.
///
///   #  a digit        @  a letter        .  neither       ?  any character    *  any text
///   [a-cx]  one of these                 [~a-cx]  none of these
///   ,  between alternatives              ~  at the start of one: all that it does not match
///   `  the next character as it is
class WildcardPattern {
 public:
  explicit WildcardPattern(WideView pattern);

  bool matches(WideView text) const;

 private:
  /// `AnyText` apart, each matches one character.
  struct Element {
    enum Kind { Literal, Digit, Letter, Other, Any, AnyText, OneOf, NoneOf } kind;
    char16_t literal = 0;
    std::vector<std::pair<char16_t, char16_t>> ranges;

    bool accepts(char16_t character) const;
  };
  struct Alternative {
    bool negated = false;
    std::vector<Element> elements;

    bool matches(WideView text) const;
  };

  static Element takeElement(WideView& rest, bool& bracketsClose);
  static bool takeSet(WideView& rest, Element& set);

  std::vector<Alternative> alternatives_;
};
