// The sorted list of symbols, and the index that shortens the walk along it.

#include <bit>

#include "compiled/compiled.h"
#include "debugger/debugger.h"
#include "engine/owners.h"

namespace {

constexpr int kSymbolsPerNode = 10;
constexpr int kLongestFairSearch = 20;

/// The number of index nodes for so many symbols.
int LISV_getAnzahlAdrKn(int symbolCount) {
  return int(std::bit_ceil(unsigned(std::max(symbolCount / kSymbolsPerNode, 4))));
}

/// Links the next `count` nodes of a chain into a balanced tree, and answers its root.
tagnode* linkTree(tagnode*& nodes, int count) {
  if (count == 0) return nullptr;
  tagnode* lesser = linkTree(nodes, count / 2);
  tagnode* root = std::exchange(nodes, nodes->cdr);
  root->as.branch = {.greater = linkTree(nodes, count - count / 2 - 1), .lesser = lesser};
  return root;
}

/// Puts a new symbol, of the name in the cell, at a place in the list.
LispStatus insertSymbol(CVyLISPImpl& engine, tagnode** link, Chain& name) {
  tagnode* symbol;
  VY_TRY(engine.LISV_getNode(&symbol, Node_Type::SYM));
  if (text(name).starts_with(u"C:")) symbol->flags = CellFlag::Command;
  symbol->as.symbol = {.name = name.take(), .value = nullptr};
  symbol->cdr = std::exchange(*link, symbol);
  return LispStatus::Ok;
}

}  // namespace

LispStatus CVyLISPImpl::LISV_Akt_BinBaum() {
  const int nodeCount = LISV_getAnzahlAdrKn(symbolCount_);
  const int step = (symbolCount_ + nodeCount - 1) / nodeCount;
  excessSteps_ = 0;

  ListBuilder nodes(*this);
  int position = 0, made = 0;
  for (tagnode* symbol : symbols()) {
    if (position++ % step != 0) continue;
    tagnode** node = nodes.next();
    VY_TRY(LISV_getNode(node, Node_Type::ADR));
    (*node)->car = share(symbol);
    ++made;
  }
  release(std::exchange(indexNodes_, nodes.take()));
  tagnode* unlinked = indexNodes_;
  indexRoot_ = linkTree(unlinked, made);
  return LispStatus::Ok;
}

tagnode* CVyLISPImpl::LISV_GetSymbPointer(WideView name) const {
  tagnode* start = symbols_;
  for (const tagnode* node = indexRoot_; node;) {
    const bool notAfter = symbolName(node->car) <= name;
    if (notAfter) start = node->car;
    node = notAfter ? node->as.branch.greater : node->as.branch.lesser;
  }
  return start;
}

tagnode* CVyLISPImpl::findSymbol(WideView name) const {
  tagnode* symbol = LISV_GetSymbPointer(name);
  while (symbol && symbolName(symbol) < name) symbol = symbol->cdr;
  return symbol && symbolName(symbol) == name ? symbol : nullptr;
}

LispStatus CVyLISPImpl::LISV_newNodeSym(tagnode** out, WideView wanted) {
  // A name is compared in the form it is stored in, which for a text with escapes is another.
  Chain nameCell(*this);
  VY_TRY(LISV_newNodeWStr(nameCell.out(), wanted));
  const WideView name = text(nameCell);

  // A rebuild walks the whole list, so it waits until long searches have cost as much. An index
  // that could not be rebuilt is slower, but still right.
  if (excessSteps_ > symbolCount_) (void)LISV_Akt_BinBaum();

  tagnode* start = LISV_GetSymbPointer(name);
  tagnode** link = start == symbols_ ? &symbols_ : &start;
  int steps = 0;
  for (; *link && symbolName(*link) < name; ++steps) link = &(*link)->cdr;
  excessSteps_ += std::max(steps - kLongestFairSearch, 0);

  if (!*link || symbolName(*link) != name) {
    VY_TRY(insertSymbol(*this, link, nameCell));
    ++symbolCount_;
  }
  *out = *link;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::defineSymbols(
    std::span<const WideView> names,
    const std::function<LispStatus(std::size_t, tagnode**)>& valueOf) {
  std::vector<tagnode*> made(names.size());
  VY_TRY(newSymbols(names, made));
  for (std::size_t i = 0; i < names.size(); ++i) {
    tagnode* value;
    VY_TRY(valueOf(i, &value));
    setValue(made[i], value);
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::newSymbols(std::span<const WideView> names, std::span<tagnode*> out) {
  // A walk along the whole list pays only for names that are many beside the symbols.
  if (names.size() * kSymbolsPerNode < std::size_t(symbolCount_)) {
    for (std::size_t i = 0; i < names.size(); ++i) VY_TRY(LISV_newNodeSym(&out[i], names[i]));
    return LispStatus::Ok;
  }
  std::vector<Chain> nameCells;
  nameCells.reserve(names.size());
  for (const WideView name : names) {
    VY_TRY(LISV_newNodeWStr(nameCells.emplace_back(*this).out(), name));
  }
  // In the order of their stored forms, each name's place is at or after the one before; of
  // equal names the first makes the symbol.
  std::vector<std::pair<WideView, std::size_t>> order;
  order.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) order.emplace_back(text(nameCells[i]), i);
  std::ranges::sort(order);

  tagnode** link = &symbols_;
  for (const auto& [name, i] : order) {
    while (*link && symbolName(*link) < name) link = &(*link)->cdr;
    if (!*link || symbolName(*link) != name) {
      VY_TRY(insertSymbol(*this, link, nameCells[i]));
      ++symbolCount_;
    }
    out[i] = *link;
  }
  return LISV_Akt_BinBaum();
}

void CVyLISPImpl::LISV_clear_Symbols() {
  GetDAPDebugger().OnClearSymbols(*this);
  for (const auto& machine : fasMachines) machine->releaseCells();
  for (tagnode* symbol : symbols()) setValue(symbol, nullptr);
  RemoveAllDialogs();
}
