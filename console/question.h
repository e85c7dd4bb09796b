// What the console asks, on behalf of a command or a program, and how it reads the answers.
#pragma once

#include <optional>

#include "host/codes.h"
#include "host/editor.h"

class SystemVariables;

/// The bits of `initget` that mean something without a screen.
namespace InputOption {

enum : std::uint16_t { NoEmpty = 1, NoZero = 2, NoNegative = 4, Planar = 64, AnyText = 128 };

}  // namespace InputOption

struct Question {
  InputRequest kind;
  CVyString prompt;
  std::uint16_t options = 0;
  /// Between blanks. Capitals mark how far each can be shortened, or a short form follows a comma.
  /// From a "_" on come the names to answer with, in the same order.
  CVyString keywords = {};
  std::optional<Point> base = {};
};

/// An entity that a program passes in place of a pick, perhaps with the point of that pick.
struct PassedEntity {
  EntityName name;
  Point point = {};
};

/// One thing typed, or passed by a program.
using Token = std::variant<CVyString, PassedEntity, SelectionName>;

struct EmptyAnswer {};
struct KeywordAnswer {
  CVyString name;
};
struct BadAnswer {
  CVyString complaint;
};
using Answer = std::variant<EmptyAnswer, KeywordAnswer, BadAnswer, std::int32_t, double, Point,
                            CVyString, PassedEntity, SelectionName>;

/// A distance or an angle may be given as a point. It is measured from the base, and stays a point
/// when there is none. Angles come out as orientations.
Answer interpret(const Question& question, const Token& token, const SystemVariables& variables);

/// Reads "x,y" or "x,y,z".
std::optional<Point> parsePoint(const QString& text, const SystemVariables& variables);
