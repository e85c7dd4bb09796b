#pragma once

#include <QVarLengthArray>

#include "engine/owners.h"

/// A row of slots, each empty or the owner of one reference: a stack, a table, locals, arguments.
/// Whatever lies outside the row reads as empty.
class CellSlots {
 public:
  explicit CellSlots(CVyLISPImpl& engine) : engine_(engine) {}
  CellSlots(const CellSlots&) = delete;
  ~CellSlots() { truncate(0); }

  int size() const { return int(cells_.size()); }
  tagnode* const* begin() const { return cells_.begin(); }
  tagnode* const* end() const { return cells_.end(); }

  tagnode* operator[](int index) const {
    return index >= 0 && index < size() ? cells_[index] : nullptr;
  }
  tagnode* top() const { return (*this)[size() - 1]; }

  /// A new empty slot on top, for an operation to fill at once.
  tagnode** push() { return &cells_.emplace_back(nullptr); }
  void push(Chain cell) {
    tagnode** slot = push();
    *slot = cell.take();
  }

  Chain pop() {
    Chain cell(engine_, top());
    if (!cells_.isEmpty()) cells_.removeLast();
    return cell;
  }

  /// Moves the top `count` entries to the end of another row, and keeps their order.
  void popInto(CellSlots& other, int count) {
    const int first = other.size();
    while (count-- > 0) other.set(first + count, pop());
  }

  /// Grows the row as far as it must.
  void set(int index, Chain cell) {
    grow(index + 1);
    engine_.release(std::exchange(cells_[index], cell.take()));
  }

  void grow(int least) {
    while (size() < least) push();
  }
  void truncate(int most) {
    while (size() > std::max(most, 0)) pop();
  }

 private:
  CVyLISPImpl& engine_;
  QVarLengthArray<tagnode*, 4> cells_;
};
