// The store's part in every call: taking, copying and releasing a cell.
#pragma once

#include <sanitizer/asan_interface.h>

#include "engine/engine.h"

/// A free cell keeps its type and count readable; AddressSanitizer guards the rest of it.
inline constexpr std::size_t kGuardedBytes = sizeof(tagnode) - offsetof(tagnode, car);

// A cell as it lies in the free list, for a caller that sets every field.
inline LispStatus CVyLISPImpl::takeCell(tagnode** out) {
  if (!freeList_) [[unlikely]] {
    VY_TRY(LISV_getNewFreeNodes());
  }
  tagnode* cell = freeList_;
  ASAN_UNPOISON_MEMORY_REGION(&cell->car, kGuardedBytes);
  freeList_ = cell->cdr;
  *out = cell;
  return LispStatus::Ok;
}

inline LispStatus CVyLISPImpl::LISV_getNode(tagnode** out, Node_Type type) {
  tagnode* cell;
  VY_TRY(takeCell(&cell));
  cell->type = type;
  cell->flags = 0;
  cell->column = 0;
  cell->refCount = 1;
  cell->car = cell->cdr = nullptr;
  cell->as.read.place = kNoPlace;
  *out = cell;
  return LispStatus::Ok;
}

inline void CVyLISPImpl::LISV_freeNode(tagnode* cell) {
  cell->type = Node_Type::FREE;
  cell->refCount = 0;
  cell->cdr = std::exchange(freeList_, cell);
  ASAN_POISON_MEMORY_REGION(&cell->car, kGuardedBytes);
}

inline void CVyLISPImpl::release(tagnode* cell) {
  while (cell) {
    if (cell->refCount > 1) {
      --cell->refCount;
      return;
    }
    const bool isSimple = cell->refCount == 1 && !(cell->flags & CellFlag::Payload) &&
                          (!cell->car || cell->car->refCount > 1);
    if (!isSimple) return releaseDeep(cell);
    if (cell->car) --cell->car->refCount;
    LISV_freeNode(std::exchange(cell, cell->cdr));
  }
}

inline LispStatus CVyLISPImpl::LISV_newNodeCopy(tagnode** out, const tagnode* source) {
  if (isNil(source)) [[unlikely]] {
    // Each spelling of nil copies as the one, in the place of the original.
    VY_TRY(LISV_newNodeNIL(out));
    setSourcePlace(*out, sourcePlace(source));
    (*out)->column = source->column;
    return LispStatus::Ok;
  }
  tagnode* copy;
  VY_TRY(takeCell(&copy));
  *copy = *source;
  copy->refCount = 1;
  copy->cdr = nullptr;
  if (copy->flags & CellFlag::Payload) VY_TRY(copyPayload(copy));
  share(copy->car);
  *out = copy;
  return LispStatus::Ok;
}

inline LispStatus CVyLISPImpl::LISV_newNodeCopyTyp(tagnode** out, const tagnode* source) {
  using enum Node_Type;
  if (!source) return LispStatus::MissingParameter;
  if (isType(source, SYM, FILEDESC, GXAAPP, ADR, FREE)) return LispStatus::InvalidParameter;
  return LISV_newNodeCopy(out, source);
}

inline LispStatus CVyLISPImpl::LISV_newNodeIntF(tagnode** out, std::int32_t value) {
  VY_TRY(LISV_getNode(out, Node_Type::INT));
  (*out)->as.integer = value;
  return LispStatus::Ok;
}

inline LispStatus CVyLISPImpl::LISV_newNodeDoublF(tagnode** out, double value) {
  VY_TRY(LISV_getNode(out, Node_Type::REAL));
  (*out)->as.real = value;
  return LispStatus::Ok;
}

inline LispStatus CVyLISPImpl::LISV_newNodeBoolF(tagnode** out, bool value) {
  VY_TRY(LISV_getNode(out, Node_Type::BOOL));
  (*out)->as.truth = value;
  return LispStatus::Ok;
}
