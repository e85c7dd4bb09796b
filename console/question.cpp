/*
 * Turns one token, typed or passed by a program, into the answer to a question or into a complaint
 * that says what was wanted. `interpret` settles passed objects, plain strings, empty text and
 * file names itself, then tries `parse` for a value and `matchKeyword` for a keyword, in that
 * order. Numbers go through `withinOptions`, so one that reads well can still come back as a
 * `BadAnswer`. How lengths, angles and a missing Z are read depends on the system variables at
 * that moment.
 */
#include "console/question.h"

#include <QStringList>

#include "console/system_variables.h"
#include "console/unit_notation.h"

namespace {

// "LType" and "LType,LT" both have the short form "LT", so "lt" and "lty" match and "l" does not.
// In "eXit" the short form "X" is not how the word begins, so only "x" or the whole word will do.
// `typed` must not be empty: it would equal the empty short form of a keyword in small letters.
bool abbreviates(const QString& typed, const QString& keyword) {
  const QString word = keyword.section(',', 0, 0);
  QString shortest = keyword.section(',', 1);
  if (shortest.isEmpty()) {
    std::ranges::copy_if(word, std::back_inserter(shortest), [](QChar c) { return !c.isLower(); });
  }
  if (typed.compare(shortest, Qt::CaseInsensitive) == 0) return true;
  const qsizetype least = !shortest.isEmpty() && word.startsWith(shortest, Qt::CaseInsensitive)
                              ? shortest.size()
                              : word.size();
  return typed.size() >= least && word.startsWith(typed, Qt::CaseInsensitive);
}

std::optional<KeywordAnswer> matchKeyword(const QString& keywords, QString typed) {
  // The blank in front lets a list that opens with "_" split as well, which leaves it without
  // local names.
  const QString spaced = ' ' + keywords;
  const QStringList local = spaced.section(" _", 0, 0).split(' ', Qt::SkipEmptyParts);
  QStringList global = spaced.section(" _", 1).split(' ', Qt::SkipEmptyParts);
  // Names missing after the "_" are filled up from the local ones, so `global[i]` exists for each
  // local keyword. With "Ja Nein _Yes No", both "j" and "_y" answer "Yes".
  global += local.mid(global.size());

  const bool isGlobal = typed.startsWith('_') && typed.size() > 1;
  if (isGlobal) typed.remove(0, 1);
  const QStringList& offered = isGlobal ? global : local;
  for (qsizetype i = 0; i < offered.size(); ++i) {
    if (abbreviates(typed, offered[i])) return KeywordAnswer{global[i].section(',', 0, 0)};
  }
  return std::nullopt;
}

LengthMode lengthMode(const SystemVariables& variables) {
  return LengthMode(variables.value<int>(u"LUNITS"));
}

// `text` must not be empty, as its last letter is looked at. A bearing already names its direction
// and stays as it is. Another angle counts from ANGBASE, backwards if ANGDIR is set: with 1.5 and
// 1, an angle of 0.5 gives 1.0.
std::optional<double> parseOrientation(const QString& text, const SystemVariables& variables) {
  const std::optional<double> angle = parseAngle(text, AngleMode(variables.value<int>(u"AUNITS")));
  const bool isBearing = QString("ENWS").contains(text.back(), Qt::CaseInsensitive);
  if (!angle || isBearing) return angle;
  return variables.value<double>(u"ANGBASE") + (variables.value<int>(u"ANGDIR") ? -*angle : *angle);
}

template <class Number>
Answer withinOptions(const Question& question, Number value) {
  if (value == 0 && (question.options & InputOption::NoZero)) {
    return BadAnswer{u"The value must not be zero."};
  }
  if (value < 0 && (question.options & InputOption::NoNegative)) {
    return BadAnswer{u"The value must not be negative."};
  }
  return value;
}

Answer measure(const Question& question, const Point& point) {
  if (!question.base) return point;
  Point offset = point - *question.base;
  if (question.kind != InputRequest::Distance) {
    return withinOptions(question, normalAngle(std::atan2(offset[1], offset[0])));
  }
  // Z must go before the length is taken: from 0,0,0 to 3,4,12 is 13, but 5 with `Planar`.
  if (question.options & InputOption::Planar) offset[2] = 0;
  return withinOptions(question, length(offset));
}

/// Empty when the text is nothing of the kind that was asked for.
std::optional<Answer> parse(const Question& question, const QString& text,
                            const SystemVariables& variables) {
  const std::optional<Point> point = parsePoint(text, variables);
  switch (question.kind) {
    case InputRequest::Integer: {
      bool valid;
      if (const int value = text.toInt(&valid); valid) return withinOptions(question, value);
      break;
    }
    case InputRequest::Real:
      if (const auto value = parseReal(text)) return withinOptions(question, *value);
      break;
    case InputRequest::Distance:
      if (point) return measure(question, *point);
      if (const auto value = parseLength(text, lengthMode(variables))) {
        return withinOptions(question, *value);
      }
      break;
    case InputRequest::Angle:
    case InputRequest::Orientation:
      if (point) return measure(question, *point);
      if (const auto value = parseOrientation(text, variables)) {
        return withinOptions(question, normalAngle(*value));
      }
      break;
    case InputRequest::Keyword: break;
    default:
      // Requests for objects land here too, so a point typed for one of them is an answer.
      if (point) return *point;
  }
  return std::nullopt;
}

BadAnswer complaint(const Question& question) {
  const auto needs = [&](const QString& what) {
    return BadAnswer{"Requires " + what + (question.keywords.empty() ? "." : " or a keyword.")};
  };
  switch (question.kind) {
    case InputRequest::Integer: return needs("an integer");
    case InputRequest::Real: return needs("a number");
    case InputRequest::Distance: return needs("a distance");
    case InputRequest::Angle:
    case InputRequest::Orientation: return needs("an angle");
    case InputRequest::Corner:
    case InputRequest::Point: return needs("a point");
    case InputRequest::Entity:
    case InputRequest::NestedEntity:
    case InputRequest::SelectionSet: return needs("an object");
    case InputRequest::Keyword: return {u"Requires one of the keywords."};
    default: return needs("a text");
  }
}

}  // namespace

std::optional<Point> parsePoint(const QString& text, const SystemVariables& variables) {
  const QStringList coordinates = text.split(',');
  if (coordinates.size() != 2 && coordinates.size() != 3) return std::nullopt;
  // ELEVATION stands in for Z until a third coordinate replaces it: "1,2" at elevation 5 is 1,2,5.
  Point point = {0, 0, variables.value<double>(u"ELEVATION")};
  for (qsizetype i = 0; i < coordinates.size(); ++i) {
    const std::optional<double> value = parseLength(coordinates[i], lengthMode(variables));
    if (!value) return std::nullopt;
    point[i] = *value;
  }
  return point;
}

Answer interpret(const Question& question, const Token& token, const SystemVariables& variables) {
  const InputRequest kind = question.kind;
  const bool wantsObjects = kind == InputRequest::Entity || kind == InputRequest::NestedEntity ||
                            kind == InputRequest::SelectionSet;
  if (const auto* entity = get_if<PassedEntity>(&token); entity && wantsObjects) return *entity;
  if (const auto* set = get_if<SelectionName>(&token); set && kind == InputRequest::SelectionSet) {
    return *set;
  }
  const auto* typed = get_if<CVyString>(&token);
  if (!typed) return complaint(question);
  // Comes before the trimming, since blanks at the ends belong to a string.
  if (kind == InputRequest::String) return *typed;

  const QString text = typed->qt().trimmed();
  if (text.isEmpty()) {
    return question.options & InputOption::NoEmpty ? Answer(complaint(question)) : EmptyAnswer{};
  }
  if (kind == InputRequest::FileName || kind == InputRequest::FileNames) return CVyString(text);
  // A value wins over a keyword spelled the same. One that the options refuse ends here as a
  // `BadAnswer`, without a look at the keywords.
  if (const auto value = parse(question, text, variables)) return *value;
  if (const auto keyword = matchKeyword(question.keywords.qt(), text)) return *keyword;
  if (question.options & InputOption::AnyText) return KeywordAnswer{text};
  return complaint(question);
}
