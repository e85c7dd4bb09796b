// The instruction loop, and the instructions that need no more than the stack.

#include <cmath>

#include "builtins/builtin.h"
#include "compiled/fas_vm.h"

namespace {

/// Code that only ever pushes fails before the host runs out of memory.
constexpr std::size_t kMostEntries = 1 << 24;

// The kinds of operand.

template <class Width>
struct Number {
  static int read(CVyFasStream& code) { return code.Read<Width>(); }
};
using U8 = Number<std::uint8_t>;
using S8 = Number<std::int8_t>;
using U16 = Number<std::uint16_t>;
using S16 = Number<std::int16_t>;
using S32 = Number<std::int32_t>;

struct Text {
  static std::string_view read(CVyFasStream& code) { return code.ReadString(); }
};

struct TextsUntilEmpty {
  static FasTexts read(CVyFasStream& code) {
    FasTexts texts;
    for (std::string_view text; !(text = code.ReadString()).empty();) texts.push_back(text);
    return texts;
  }
};

/// A count, and so many texts, each behind its length.
struct CountedTexts {
  static FasTexts read(CVyFasStream& code) {
    FasTexts texts(code.ReadWord());
    for (std::string_view& text : texts) text = code.ReadBytes(code.ReadWord());
    return texts;
  }
};

/// To the arithmetic instructions, whatever is no number is 0.
double numberOrZero(const tagnode* entry) { return isNumber(entry) ? number(entry) : 0; }

}  // namespace

struct CVyFasVM::Instruction {
  LispStatus (*execute)(CVyFasVM&, CVyFasStream&) = nullptr;  // null when there is no such opcode
  void (*skip)(CVyFasStream&) = nullptr;
  int body = 0;

  static const std::array<Instruction, 256> table;

  template <auto handler, class... Layout>
  static constexpr Instruction of(int body) {
    return {.execute =
                [](CVyFasVM& machine, [[maybe_unused]] CVyFasStream& code) {
                  return pass(machine, handler, std::tuple{Layout::read(code)...});
                },
            .skip = []([[maybe_unused]] CVyFasStream& code) { (Layout::read(code), ...); },
            .body = body};
  }

  /// Calls a handler with the first operands, as many as it takes.
  template <class... Taken>
  static LispStatus pass(CVyFasVM& machine, LispStatus (CVyFasVM::*handler)(Taken...),
                         const auto& operands) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
      return (machine.*handler)(std::get<i>(operands)...);
    }
    (std::index_sequence_for<Taken...>());
  }
};

constinit const std::array<CVyFasVM::Instruction, 256> CVyFasVM::Instruction::table = [] {
  std::array<Instruction, 256> all;
#define OPCODE(code, handler, body, ...) \
  all[code] = of<&CVyFasVM::handler __VA_OPT__(, ) __VA_ARGS__>(body);
#include "compiled/opcodes.def"
#undef OPCODE
  return all;
}();

LispStatus CVyFasVM::Execute() {
  CVyFasStream& code = current_->cursor;
  for (stopped_ = false; !stopped_ && !code.atEnd();) {
    const std::uint8_t opcode = code.ReadByte();
    const auto execute = Instruction::table[opcode].execute;
    if (!execute) [[unlikely]] {
      qWarning("FAS VM: unimplemented opcode 0x%02X at offset 0x%llX", opcode,
               qulonglong(code.position() - 1));
      return LispStatus::NotImplemented;
    }
    VY_TRY(execute(*this, code));
  }
  return LispStatus::Ok;
}

void CVyFasVM::skipBody() {
  CVyFasStream& code = current_->cursor;
  for (int depth = 1; depth > 0 && !code.atEnd();) {
    const Instruction& instruction = Instruction::table[code.ReadByte()];
    if (!instruction.skip) return;
    instruction.skip(code);
    depth += instruction.body;
  }
}

void CVyFasVM::readArgumentLimits(FasFunctionRecord& record) const {
  constexpr int kEntryLength = 5;
  CVyFasStream code(segments_[record.segment].code);
  if (!code.Seek(record.start) || code.remaining() < kEntryLength) return;
  if (Instruction::table[code.ReadByte()].body <= 0) return;
  code.ReadByte();  // the number of locals
  record.fewestArguments = code.ReadByte();
  record.mostArguments = code.ReadByte();
}

LispStatus CVyFasVM::checkpoint() {
  const std::size_t entries =
      frames_.size() + bindings_.size() + stack_.size() + locals_.size() + iterators_.size();
  return entries > kMostEntries ? LispStatus::TooDeep : engine_.pollUserBreak();
}

// Pushing and dropping

LispStatus CVyFasVM::Nothing() { return LispStatus::Ok; }
LispStatus CVyFasVM::PushNil() { return answerNil(stack_.push(), engine_); }
LispStatus CVyFasVM::PushTrue() { return answer(stack_.push(), engine_, true); }
LispStatus CVyFasVM::PushInteger(int value) { return answer(stack_.push(), engine_, value); }

LispStatus CVyFasVM::PushReal(std::string_view digits) {
  const double value = fromLatin1(digits).toDouble();
  return answer(stack_.push(), engine_, std::isfinite(value) ? value : 0.0);
}

LispStatus CVyFasVM::PushStrings(const FasTexts& strings) {
  for (const std::string_view bytes : strings) {
    VY_TRY(answer(stack_.push(), engine_, CVyString(fromLatin1(bytes))));
  }
  return LispStatus::Ok;
}

LispStatus CVyFasVM::PushSymbols(const FasTexts& names) {
  for (const std::string_view name : names) {
    tagnode* symbol;
    VY_TRY(engine_.LISV_newNodeSym(&symbol, upperCased(fromLatin1(name))));
    stack_.push(hold(symbol));
  }
  return LispStatus::Ok;
}

LispStatus CVyFasVM::Duplicate() {
  stack_.push(hold(stack_.top()));
  return LispStatus::Ok;
}

LispStatus CVyFasVM::Drop() {
  stack_.pop();
  return LispStatus::Ok;
}

LispStatus CVyFasVM::DropNine() {
  stack_.truncate(stack_.size() - 9);
  return LispStatus::Ok;
}

LispStatus CVyFasVM::DropLeavingValue() {
  stack_.pop();
  return pushOrNil(stack_.pop());
}

LispStatus CVyFasVM::NilForTwo() { return NilForMany(2); }

LispStatus CVyFasVM::NilForMany(int count) {
  stack_.truncate(stack_.size() - count);
  return PushNil();
}

// Jumps. One that would leave the code is not taken.

LispStatus CVyFasVM::Jump(int distance) {
  current_->cursor.Seek(current_->cursor.position() + distance);
  return checkpoint();
}

LispStatus CVyFasVM::JumpIfNil(int distance) { return Jump(isTrue(stack_.pop()) ? 0 : distance); }
LispStatus CVyFasVM::JumpIfTrue(int distance) { return Jump(isTrue(stack_.pop()) ? distance : 0); }

LispStatus CVyFasVM::JumpOrDropNil(int distance) {
  return isTrue(stack_.top()) ? Jump(distance) : Drop();
}

LispStatus CVyFasVM::JumpOrDropTrue(int distance) {
  return isTrue(stack_.top()) ? Drop() : Jump(distance);
}

// Taking the values off and putting them back makes up for any that are missing.
LispStatus CVyFasVM::JumpWithValues(int count, int target) {
  CellSlots values(engine_);
  stack_.popInto(values, count);
  values.popInto(stack_, count);
  current_->cursor.Seek(target);
  return checkpoint();
}

// Predicates and lists

LispStatus CVyFasVM::pushTruth(bool truth) { return answer(stack_.push(), engine_, truth); }

LispStatus CVyFasVM::Not() { return pushTruth(!isTrue(stack_.pop())); }
LispStatus CVyFasVM::IsAtom() { return pushTruth(!firstElement(stack_.pop())); }
// A symbol of the code's own tables, not one that a variable holds.
LispStatus CVyFasVM::IsSymbol() { return pushTruth(isType(stack_.top(), Node_Type::SYM)); }

LispStatus CVyFasVM::First() {
  const Chain list = stack_.pop();
  return answer(stack_.push(), engine_, firstElement(list));
}

LispStatus CVyFasVM::Second(int times) {
  const Chain list = stack_.pop();
  tagnode* value = list;
  for (; times > 0 && firstElement(value); --times) value = value->car->cdr;
  return pushOrNil(hold(value));
}

LispStatus CVyFasVM::Rest() {
  const Chain list = stack_.pop();
  tagnode* second = firstElement(list) ? list->car->cdr : nullptr;
  if (!second || (isDotted(list) && !second->cdr)) return pushOrNil(hold(second));
  VY_TRY(engine_.LISV_getNode(stack_.push(), list->type));
  stack_.top()->car = share(second);
  return LispStatus::Ok;
}

LispStatus CVyFasVM::Cons() {
  Chain tail = stack_.pop();
  ListBuilder list(engine_);
  VY_TRY(detach(stack_.pop(), list.next()));
  if (!isTrue(tail)) return list.finish(stack_.push());
  if (isListCell(tail)) {
    *list.next() = share(tail->car);
    return list.finish(stack_.push(), tail->type);
  }
  VY_TRY(detach(std::move(tail), list.next()));
  return list.finishDotted(stack_.push());
}

LispStatus CVyFasVM::MakeList(int count) {
  const int first = stack_.size() - count;
  ListBuilder list(engine_);
  for (int i = 0; i < count; ++i) VY_TRY(detach(hold(stack_[first + i]), list.next()));
  stack_.truncate(first);
  return list.finish(stack_.push());
}

// Numbers. Integers wrap around, and a division by zero gives nil.

LispStatus CVyFasVM::arithmetic(auto operation) {
  const Chain b = stack_.pop(), a = stack_.pop();
  if (isInt(a) && isInt(b)) {
    return PushInteger(int(operation(std::int64_t{integer(a)}, integer(b))));
  }
  return answer(stack_.push(), engine_, operation(numberOrZero(a), numberOrZero(b)));
}

LispStatus CVyFasVM::Add() { return arithmetic(std::plus()); }
LispStatus CVyFasVM::Subtract() { return arithmetic(std::minus()); }
LispStatus CVyFasVM::Multiply() { return arithmetic(std::multiplies()); }

LispStatus CVyFasVM::Divide() {
  return numberOrZero(stack_.top()) == 0 ? NilForTwo() : arithmetic(std::divides());
}

LispStatus CVyFasVM::Remainder() {
  const Chain b = stack_.pop(), a = stack_.pop();
  if (!isInt(a) || !isInt(b) || integer(b) == 0) return PushNil();
  return PushInteger(int(std::int64_t{integer(a)} % integer(b)));
}

LispStatus CVyFasVM::Increment() {
  VY_TRY(PushInteger(1));
  return Add();
}

LispStatus CVyFasVM::Decrement() {
  VY_TRY(PushInteger(1));
  return Subtract();
}

LispStatus CVyFasVM::compare(auto relation) {
  const double b = numberOrZero(stack_.pop()), a = numberOrZero(stack_.pop());
  return pushTruth(relation(a, b));
}

LispStatus CVyFasVM::LessOrEqual() { return compare(std::less_equal()); }
LispStatus CVyFasVM::GreaterOrEqual() { return compare(std::greater_equal()); }
LispStatus CVyFasVM::Less() { return compare(std::less()); }
LispStatus CVyFasVM::Greater() { return compare(std::greater()); }
