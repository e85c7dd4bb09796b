// Scoped owners of cells, bindings and environments, so that an early return leaks nothing.
#pragma once

#include "engine/engine.h"

/// Owns one reference to a cell, and through it the chain behind the cell.
class Chain {
 public:
  explicit Chain(CVyLISPImpl& engine, tagnode* cell = nullptr) : engine_(engine), cell_(cell) {}
  Chain(Chain&& other) noexcept : engine_(other.engine_), cell_(other.take()) {}
  Chain& operator=(Chain&& other) noexcept {
    engine_.release(std::exchange(cell_, other.take()));
    return *this;
  }
  ~Chain() { engine_.release(cell_); }

  operator tagnode*() const { return cell_; }
  tagnode* operator->() const { return cell_; }

  /// Releases the cell held, and gives the empty slot for an operation to fill.
  tagnode** out() {
    engine_.LISV_clear_Result(&cell_);
    return &cell_;
  }

  [[nodiscard]] tagnode* take() { return std::exchange(cell_, nullptr); }

  /// Takes the first cell off a chain that nobody shares.
  [[nodiscard]] tagnode* takeFirst() {
    return std::exchange(cell_, std::exchange(cell_->cdr, nullptr));
  }

  /// Hands the cell over as a result; nil when there is none.
  LispStatus finish(tagnode** result) {
    *result = take();
    return *result ? LispStatus::Ok : engine_.LISV_newNodeNIL(result);
  }

 private:
  CVyLISPImpl& engine_;
  tagnode* cell_;
};

/// Owns an operand, and shows its value as a cell to read: the operand's own, or one in place for a
/// value that has none.
class HeldOperand {
 public:
  HeldOperand(CVyLISPImpl& engine, Operand value)
      : held_(engine, value.isCell() ? value.cell() : nullptr) {
    using enum Node_Type;
    if (held_) return;
    if (value.isInteger()) {
      inPlace_ = {.type = INT, .as = {.integer = value.integer()}};
    } else if (value.isNumber()) {
      inPlace_ = {.type = REAL, .as = {.real = value.number()}};
    } else {
      inPlace_ = {.type = value.isNil() ? NIL : BOOL, .as = {.truth = !value.isNil()}};
    }
  }

  operator const tagnode*() const { return held_ ? held_ : &inPlace_; }

 private:
  Chain held_;
  tagnode inPlace_;
};

/// Collects cells into a chain, and makes a list of them.
class ListBuilder {
 public:
  explicit ListBuilder(CVyLISPImpl& engine) : engine_(engine) {}
  ListBuilder(const ListBuilder&) = delete;
  ~ListBuilder() { engine_.release(first_); }

  tagnode* first() const { return first_; }

  /// The empty slot behind the last element, for an operation to fill.
  tagnode** next() {
    while (*end_) end_ = &(*end_)->cdr;
    return end_;
  }

  LispStatus appendCopy(const tagnode* value) { return engine_.LISV_newNodeCopyTyp(next(), value); }

  LispStatus appendCopies(ChainRange values) { return appendCopies(*values.begin(), nullptr); }

  /// Copies of the cells of a chain from one cell up to another.
  LispStatus appendCopies(const tagnode* first, const tagnode* stop) {
    tagnode** end = next();
    for (; first != stop; first = first->cdr) {
      VY_TRY(engine_.LISV_newNodeCopyTyp(end, first));
      end = &(*end)->cdr;
    }
    end_ = end;
    return LispStatus::Ok;
  }

  LispStatus prependCopy(const tagnode* value) {
    tagnode* copy;
    VY_TRY(engine_.LISV_newNodeCopyTyp(&copy, value));
    copy->cdr = std::exchange(first_, copy);
    return LispStatus::Ok;
  }

  /// The elements as a bare chain.
  [[nodiscard]] tagnode* take() {
    end_ = &first_;
    return std::exchange(first_, nullptr);
  }

  /// Hands the list over; nil when it has no elements.
  LispStatus finish(tagnode** result, Node_Type type = Node_Type::LIST) {
    VY_TRY(engine_.LISV_getNode(result, first_ ? type : Node_Type::NIL));
    (*result)->car = take();
    return LispStatus::Ok;
  }

  /// The same, with the last element after a dot.
  LispStatus finishDotted(tagnode** result) { return finish(result, Node_Type::LIST_DOTTED); }

 private:
  CVyLISPImpl& engine_;
  tagnode* first_ = nullptr;
  tagnode** end_ = &first_;
};

/// Makes a list that differs from another in some of its elements. Cells never change, so the
/// elements after the last change are shared; only those before it are copied.
class ListEdit {
 public:
  ListEdit(CVyLISPImpl& engine, const tagnode* list)
      : changed_(engine), unchanged_(firstElement(list)) {}

  /// Leaves out an element of the list; the elements are given in their order.
  LispStatus drop(const tagnode* element) {
    VY_TRY(changed_.appendCopies(std::exchange(unchanged_, element->cdr), element));
    return LispStatus::Ok;
  }

  /// Puts a copy of a value in the place of an element.
  LispStatus replace(const tagnode* element, const tagnode* value) {
    VY_TRY(drop(element));
    return changed_.appendCopy(value);
  }

  /// Hands the list over; nil when it has no elements.
  LispStatus finish(tagnode** result) {
    *changed_.next() = share(unchanged_);
    return changed_.finish(result);
  }

 private:
  ListBuilder changed_;
  tagnode* unchanged_;  // the first element that is not in `changed_` yet
};

/// Binds one symbol dynamically until the scope ends.
class Binding {
 public:
  explicit Binding(CVyLISPImpl& engine) : engine_(engine) {}
  Binding(const Binding&) = delete;
  ~Binding() {
    if (symbol_) engine_.LIAF_resetVarLokalEinz(symbol_);
  }

  LispStatus bind(tagnode* symbol) {
    VY_TRY(engine_.LIAF_setVarLokalEinz(symbol));
    symbol_ = symbol;
    return LispStatus::Ok;
  }

  LispStatus set(const tagnode* value) { return engine_.LIAF_setzeVariableEinz(symbol_, value); }

 private:
  CVyLISPImpl& engine_;
  tagnode* symbol_ = nullptr;
};

/// Gives a variable another value until the scope ends.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, std::type_identity_t<T> value)
      : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ~ScopedValue() { variable_ = std::move(saved_); }

 private:
  T& variable_;
  T saved_;
};

/// Makes a call the innermost one until the scope ends.
class CallScope {
 public:
  CallScope(CVyLISPImpl& engine, const tagnode* symbol, const tagnode* function)
      : engine_(engine), call_{symbol, function, engine.activeCall_} {
    engine_.activeCall_ = &call_;
  }
  CallScope(const CallScope&) = delete;
  ~CallScope() { engine_.activeCall_ = call_.outer; }

  /// Passes the call's status on. A failure notes the call for the backtrace.
  LispStatus end(LispStatus status) const {
    if (status != LispStatus::Ok) [[unlikely]] {
      engine_.noteFailedCall(call_.symbol);
    }
    return status;
  }

 private:
  CVyLISPImpl& engine_;
  ActiveCall call_;
};

/// Makes the reader read from a text or a file until the scope ends. What was being read before
/// keeps its place and its parse level.
class InputScope {
 public:
  InputScope(CVyLISPImpl& engine, CVyString text,
             tagEnvironment::Kind kind = tagEnvironment::Kind::String)
      : environment_{.kind = kind, .line = std::move(text), .previous = engine.environment_},
        current_(engine.environment_, &environment_),
        parseLevel_(engine.iParseLevel, 0) {}

  /// The FILE cell stays the caller's.
  InputScope(CVyLISPImpl& engine, tagnode* file)
      : InputScope(engine, {}, tagEnvironment::Kind::Device) {
    environment_.file = file;
  }

  /// How far the reader has come in the current line.
  std::size_t position() const { return environment_.position; }

 private:
  mutable tagEnvironment environment_;
  ScopedValue<tagEnvironment*> current_;
  ScopedValue<int> parseLevel_;
};
