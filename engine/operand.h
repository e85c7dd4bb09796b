#pragma once

#include <bit>

#include "engine/cell.h"
#include "engine/status.h"

/// What evaluating a form gives: a value on its way to the form around it, or a failure.
///
/// It travels in registers. Numbers and truth values need no cell at all; any other value is one
/// reference to a cell that is read where it lies, in a variable or in a list. Whoever receives an
/// operand passes it on, or ends it with `store` or `discard`.
class [[nodiscard]] Operand {
 public:
  Operand(LispStatus failure) : Operand(Kind::Failure, std::uint16_t(failure)) {}
  explicit Operand(bool truth) : Operand(truth ? Kind::True : Kind::Nil, 0) {}
  explicit Operand(std::int32_t value) : Operand(Kind::Integer, std::uint32_t(value)) {}
  explicit Operand(double value) : Operand(Kind::Real, std::bit_cast<std::uint64_t>(value)) {}

  static Operand nil() { return Operand(false); }

  /// The value of a cell that stays its holder's; nil for null.
  [[gnu::always_inline]] static Operand of(const tagnode* cell) {
    switch (cell ? cell->type : Node_Type::NIL) {
      case Node_Type::NIL: return nil();
      case Node_Type::INT: return Operand(cell->as.integer);
      case Node_Type::REAL: return Operand(cell->as.real);
      case Node_Type::BOOL: return Operand(cell->as.truth);
      default:
        return isListCell(cell) && !cell->car ? nil() : adopt(share(const_cast<tagnode*>(cell)));
    }
  }

  /// Takes over a reference to a cell that is neither a number nor a truth value.
  static Operand adopt(tagnode* cell) { return {Kind::Cell, std::bit_cast<std::uint64_t>(cell)}; }

  bool failed() const { return kind_ == Kind::Failure; }
  bool isNil() const { return kind_ == Kind::Nil; }
  bool isInteger() const { return kind_ == Kind::Integer; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
  bool isCell() const { return kind_ == Kind::Cell; }

  LispStatus failure() const { return LispStatus(std::int16_t(bits_)); }
  std::int32_t integer() const { return std::int32_t(bits_); }
  double number() const { return isInteger() ? integer() : std::bit_cast<double>(bits_); }
  tagnode* cell() const { return std::bit_cast<tagnode*>(bits_); }

 private:
  enum class Kind : std::uint64_t { Integer, Real, Nil, True, Cell, Failure };

  Operand(Kind kind, std::uint64_t bits) : kind_(kind), bits_(bits) {}

  Kind kind_;
  std::uint64_t bits_;
};
