// What the engine knows about a builtin, and the test that its arguments must pass.
#pragma once

#include <span>

#include "engine/operand.h"

class CVyLISPImpl;

/// Takes the tested arguments, which stay the caller's, and stores one cell in `*result`: a new
/// one, or one that the arguments hold, shared (`answerFound`).
using Builtin = LispStatus(tagnode** result, tagnode* args, CVyLISPImpl* engine);

/// Carries out a whole call of a builtin, from its argument forms to its value, without making a
/// chain of arguments. It must do just what the call would do without it, and is only taken while
/// nothing watches the calls. builtins/shortcut.h has the means.
using Shortcut = Operand(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record);

/// Which arguments the evaluator evaluates. The others reach the builtin as they were written.
enum class BuiltinKind : std::uint8_t {
  All = 1,
  AllButFirst = 2,
  SecondOnly = 6,
  FirstOnly = 13,
  // None:
  Definition = 3,
  Assignment = 4,
  Clauses = 5,
  Logical = 7,
  Lambda = 9,
  // All:
  Automation = 14,
  AddOn = 20,
  Drx = 21,
};

/// Whether a call evaluates every argument before the builtin runs: whether it is no special form.
constexpr bool evaluatesAll(BuiltinKind kind) {
  using enum BuiltinKind;
  return kind == All || kind == Automation || kind == AddOn || kind == Drx;
}

/// A parameter descriptor: which values a run of arguments may be, and how many there are.
struct tagPARBESCHR {
  static constexpr std::uint16_t kMany = 32'767;

  std::uint32_t mask;
  std::uint16_t count = 1;
  bool optional = false;  // the run may end early

  constexpr tagPARBESCHR operator|(tagPARBESCHR other) const { return {mask | other.mask}; }
};

/// The vocabulary of the record tables.
namespace Parameters {

inline constexpr tagPARBESCHR None{0, 0}, Flag{0x1}, Subr{0x4}, Never{0x8}, List{0x20}, Str{0x40},
    Compiled{0x80}, Sym{0x100}, Int{0x400}, Real{0x800}, Dotted{0x2000}, File{0x4000}, Nil{0x8000},
    Nothing{0x10000}, Ename{0x20000}, Set{0x40000}, Dfun{0x80000}, Object{0x100000},
    Variant{0x200000}, Array{0x400000}, VariantBool{0x800000}, VariantNull{0x1000000},
    Caught{0x2000000}, Reactor{0x4000000}, Num = Int | Real, Any{0x7FFDDFD};

constexpr tagPARBESCHR times(std::uint16_t count, tagPARBESCHR p) { return {p.mask, count}; }
constexpr tagPARBESCHR optional(tagPARBESCHR p) { return {p.mask, p.count, true}; }
constexpr tagPARBESCHR many(tagPARBESCHR p) { return optional(times(tagPARBESCHR::kMany, p)); }

/// The classes of each cell type, by its code.
inline constexpr std::uint32_t arr_NodeType[int(Node_Type::FREE) + 1] = {
#define CELL_TYPE(name, code, printed, classes) (classes).mask,
#include "engine/cell_types.def"
#undef CELL_TYPE
};

}  // namespace Parameters

inline std::uint32_t classesOf(Node_Type type) { return Parameters::arr_NodeType[int(type)]; }

/// The plain forms that the parameter lists of most builtins that evaluate every argument take,
/// which the evaluator tests in one step for each argument. Neither is set for any other.
struct ArgumentShape {
  std::uint32_t eachOf = 0;  // any number of arguments, each of these classes
  bool plain = false;        // only the last descriptor may be optional, and none is empty

  static constexpr ArgumentShape of(BuiltinKind kind, std::span<const tagPARBESCHR> descriptors) {
    if (!evaluatesAll(kind) || descriptors.empty()) return {};
    const tagPARBESCHR& last = descriptors.back();
    if (descriptors.size() == 1 && last.count == tagPARBESCHR::kMany && last.optional) {
      return {.eachOf = last.mask};
    }
    for (const tagPARBESCHR& descriptor : descriptors) {
      if (descriptor.count == 0 || (descriptor.optional && &descriptor != &last)) return {};
    }
    return {.plain = true};
  }
};

/// The record of a builtin.
struct tagFNCINFO {
  const char16_t* name;  // its LISP name; empty for a prototype
  Builtin* function;
  BuiltinKind kind;
  std::span<const tagPARBESCHR> descriptors;
  Shortcut* shortcut = nullptr;
  ArgumentShape shape = {};  // of the descriptors
};

/// The record of a predefined symbol.
struct tagVARINFO {
  const char16_t* name;  // null for a keyword, which is named by its text
  Node_Type type;
  double number = 0;
  const char16_t* text = nullptr;
};

/// Tests the arguments of one call, one by one as they become known.
class ArgumentTest {
 public:
  explicit ArgumentTest(const tagFNCINFO& record)
      : current_(record.descriptors.data()), end_(current_ + record.descriptors.size()) {
    if (current_->count == 0) ++current_;
  }

  /// Asked before an argument is evaluated, so that a surplus one never is.
  LispStatus expectMore() const {
    return current_ == end_ ? LispStatus::TooManyParameters : LispStatus::Ok;
  }

  LispStatus accept(Node_Type type) {
    while (!(classesOf(type) & current_->mask)) {
      if (!current_->optional || advance() == end_) return LispStatus::InvalidParameter;
    }
    if (++matched_ == current_->count) advance();
    return LispStatus::Ok;
  }

  LispStatus finish() const {
    for (const tagPARBESCHR* left = current_; left != end_; ++left) {
      if (!left->optional) return LispStatus::MissingParameter;
    }
    return LispStatus::Ok;
  }

 private:
  const tagPARBESCHR* advance() {
    matched_ = 0;
    return ++current_;
  }

  const tagPARBESCHR* current_;
  const tagPARBESCHR* end_;
  std::uint16_t matched_ = 0;
};
