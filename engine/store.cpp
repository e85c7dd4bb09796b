// The cell store: its blocks, and the cases of copy and release that are not inline.

#include <cstdlib>

#include "activex/automation.h"
#include "compiled/compiled.h"
#include "debugger/debugger.h"
#include "engine/engine.h"

namespace {

constexpr int kCellsPerBlock = 514;

/// For all engines together, since they share texts. Like the limit on cells, it makes a runaway
/// program fail before the system ends the host for want of memory.
constexpr std::size_t kMostTextBytes = std::size_t{3} << 30;
std::size_t textBytes = 0;

std::size_t sizeOfText(std::size_t narrowLength) {
  return sizeof(SharedText) + (narrowLength + 1) * (sizeof(char16_t) + sizeof(char));
}

}  // namespace

SharedText* SharedText::allocate(std::size_t narrowLength) {
  const std::size_t size = sizeOfText(narrowLength);
  void* block = textBytes + size <= kMostTextBytes ? std::malloc(size) : nullptr;
  if (!block) return nullptr;
  textBytes += size;
  return new (block) SharedText{.refCount = 1, .narrowLength = std::uint32_t(narrowLength)};
}

void SharedText::release() {
  if (--refCount > 0) return;
  textBytes -= sizeOfText(narrowLength);
  std::free(this);
}

LispStatus CVyLISPImpl::LISV_getNewFreeNodes() {
  if (iNodes + kCellsPerBlock > cellLimit_) return LispStatus::NoMemory;
  return guarded([this] {
    tagnode* block = blocks_.emplace_back(std::make_unique<tagnode[]>(kCellsPerBlock)).get();
    iNodes += kCellsPerBlock;
    for (int i = kCellsPerBlock; i-- > 0;) LISV_freeNode(&block[i]);
    return LispStatus::Ok;
  });
}

// A value may be nested deeper than the machine stack, so this does not recurse. A dead cell whose
// car has yet to be released waits in a list of its own, unless it ends its chain: then nothing
// comes between it and its car, which is released at once.
void CVyLISPImpl::releaseDeep(tagnode* cell) {
  tagnode* waiting = nullptr;
  for (;;) {
    if (!cell) {
      if (!waiting) return;
      cell = waiting->car;
      LISV_freeNode(std::exchange(waiting, waiting->cdr));
    } else if (cell->refCount > 1) {
      --cell->refCount;
      cell = nullptr;
    } else if (cell->type == Node_Type::FREE || cell->type == Node_Type::SYM) [[unlikely]] {
      if (cell->type == Node_Type::FREE) warnOfFreeCell();
      cell = nullptr;
    } else {
      if (cell->flags & CellFlag::Payload) releasePayload(cell);
      tagnode* dead = std::exchange(cell, cell->cdr);
      if (!dead->car) {
        LISV_freeNode(dead);
      } else if (!cell) {
        cell = dead->car;
        LISV_freeNode(dead);
      } else {
        dead->cdr = std::exchange(waiting, dead);
      }
    }
  }
}

// Apart from the release, which would keep its registers for the warning's text otherwise.
[[gnu::cold, gnu::noinline]] void CVyLISPImpl::warnOfFreeCell() {
  if (echoLevel() > 0) {
    const CVyString warning = tr("Warning: There is still a connection to a free node.");
    (void)LIIO_PutPrompt(warning);
  }
}

// Gives a bitwise copy its own hold on the payload. A copy that cannot have one is freed.
LispStatus CVyLISPImpl::copyPayload(tagnode* copy) {
  switch (copy->type) {
    case Node_Type::STR:
    case Node_Type::VLERROR: ++copy->as.sharedText->refCount; break;
    case Node_Type::VLA_OBJECT:
    case Node_Type::VARIANT:
    case Node_Type::SAFEARRAY: automationPayload(copy)->AddRef(); break;
    case Node_Type::PICKSET:
      // A set that the host no longer knows is nil from here on.
      if (api(*this).SSAddRef(copy->as.selection) != HostCode::Ok) {
        copy->type = Node_Type::NIL;
        copy->flags = 0;
      }
      break;
    default: LISV_freeNode(copy); return LispStatus::InvalidParameter;
  }
  return LispStatus::Ok;
}

void CVyLISPImpl::releasePayload(tagnode* cell) {
  cell->flags &= ~CellFlag::Payload;
  switch (cell->type) {
    case Node_Type::STR:
    case Node_Type::VLERROR: cell->as.sharedText->release(); break;
    case Node_Type::VLA_OBJECT:
    case Node_Type::VARIANT:
    case Node_Type::SAFEARRAY: automationPayload(cell)->Release(); break;
    case Node_Type::PICKSET: api(*this).SSFree(cell->as.selection); break;
    case Node_Type::FILEDESC:
      request_.releaseFailure = firstFailure(request_.releaseFailure, LIFI_close(cell));
      break;
    default: break;
  }
}

void CVyLISPImpl::forEachCell(const std::function<void(tagnode*)>& visit) {
  for (const auto& block : blocks_) {
    for (tagnode& cell : std::span(block.get(), kCellsPerBlock)) {
      if (cell.type != Node_Type::FREE) visit(&cell);
    }
  }
}

// Counted on demand, which spares every call the upkeep of a counter.
int CVyLISPImpl::getFreeNodesCount() const {
  int count = 0;
  for (const auto& block : blocks_) {
    count += int(std::ranges::count(std::span(block.get(), kCellsPerBlock), Node_Type::FREE,
                                    &tagnode::type));
  }
  return count;
}

int CVyLISPImpl::valueCellCount() const {
  return iNodes - getFreeNodesCount() - 2 * symbolCount_ - int(chain(indexNodes_).size());
}

// Whatever is still in use gives its payload back, whoever holds it; then the blocks go.
void CVyLISPImpl::LISV_Free_Qlisp() {
  GetDAPDebugger().OnClearSymbols(*this);
  fasMachines.clear();
  forEachCell([this](tagnode* cell) {
    if (cell->flags & CellFlag::Payload) releasePayload(cell);
  });
  for (const auto& block : blocks_) {
    ASAN_UNPOISON_MEMORY_REGION(block.get(), kCellsPerBlock * sizeof(tagnode));
  }
  blocks_.clear();
  freeList_ = symbols_ = indexNodes_ = indexRoot_ = dialogs_ = nullptr;
  typeSymbols_ = {};
  iNodes = symbolCount_ = excessSteps_ = 0;
  tracedSymbols.clear();
  backtrace_.clear();
}
