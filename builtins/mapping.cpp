// The builtins that call a function on the elements of lists: mapping, filtering and sorting.

#include <QVarLengthArray>
#include <numeric>

#include "activex/automation.h"
#include "builtins/builtin.h"
#include "builtins/shortcut.h"

namespace {

/// Walks several lists side by side, as far as the shortest goes.
class Cursors {
 public:
  // Takes lists chained through `cdr`, as arguments are, with one cursor for each. An empty list
  // gives a null cursor, so the walk is done before its first step.
  explicit Cursors(tagnode* lists) {
    for (const tagnode* list : chain(lists)) cursors_.push_back(firstElement(list));
  }
  // Takes lists that are not chained to one another, so their own `cdr` links are not followed.
  explicit Cursors(std::initializer_list<const tagnode*> lists) {
    for (const tagnode* list : lists) cursors_.push_back(firstElement(list));
  }

  // Without the check for no cursors at all, a call with no lists would never end, as there is no
  // null to find. Lists of three and two elements give two rounds.
  bool done() const { return cursors_.isEmpty() || cursors_.contains(nullptr); }
  std::span<const tagnode* const> current() const { return {cursors_.begin(), cursors_.end()}; }
  void advance() {
    // Must not run once `done` holds, since each cursor is followed without a null check.
    for (const tagnode*& cursor : cursors_) cursor = cursor->cdr;
  }

 private:
  QVarLengthArray<const tagnode*, 4> cursors_;
};

/// A function that is to be called for many elements.
class Callee {
 public:
  // The function is prepared once here and held for as long as the object lives, so the cost is
  // not paid again for each element.
  Callee(CVyLISPImpl& engine, const tagnode* function)
      : engine_(engine), function_(engine, engine.prepareFunction(function)) {}

  LispStatus call(std::span<const tagnode* const> arguments, tagnode** result) const {
    return engine_.apply(function_, arguments, result);
  }

  // Any value but nil counts as true. On failure `holds` keeps what it had, so callers must look
  // at the status first.
  LispStatus ApplyPredicate(std::span<const tagnode* const> arguments, bool& holds) const {
    const Operand value = engine_.apply(function_, arguments);
    if (value.failed()) return value.failure();
    holds = !value.isNil();
    engine_.discard(value);
    return LispStatus::Ok;
  }

 private:
  CVyLISPImpl& engine_;
  Chain function_;
};

/// A test of one element: whether the predicate's answer is the one wanted.
auto answers(CVyLISPImpl& engine, const tagnode* predicate, bool wanted) {
  return [callee = Callee(engine, predicate), wanted](const tagnode* element, bool& matches) {
    VY_TRY(callee.ApplyPredicate({&element, 1}, matches));
    // With `wanted` false, an answer of nil gives false == false, a match; this is how the "if
    // not" variants share one loop.
    matches = matches == wanted;
    return LispStatus::Ok;
  };
}

LispStatus MemberIfImpl(tagnode** result, const tagnode* list, CVyLISPImpl& engine, auto test) {
  if (isDotted(list)) return LispStatus::InvalidParameter;
  for (tagnode* element : elements(list)) {
    bool matches;
    VY_TRY(test(element, matches));
    // The first match ends the search, so the predicate is not called for the elements behind it.
    if (matches) return answerList(result, engine, chain(element));
  }
  return answerNil(result, engine);
}

LispStatus RemoveIfImpl(tagnode** result, const tagnode* list, CVyLISPImpl& engine, auto test) {
  if (isDotted(list)) return LispStatus::InvalidParameter;
  ListEdit kept(engine, list);
  for (const tagnode* element : elements(list)) {
    bool matches;
    VY_TRY(test(element, matches));
    if (matches) VY_TRY(kept.drop(element));
  }
  return kept.finish(result);
}

/// Lists what the function answers for the elements that the cursors come to.
LispStatus mapElements(CVyLISPImpl& engine, const tagnode* function, Cursors lists,
                       tagnode** result) {
  // `lists` is a copy, advanced here without moving the caller's cursors. Each answer is written
  // straight into the next slot of the list being built.
  ListBuilder values(engine);
  const Callee callee(engine, function);
  for (; !lists.done(); lists.advance()) VY_TRY(callee.call(lists.current(), values.next()));
  return values.finish(result);
}

// `position` is the index in the list before sorting. `element` only points into that list, which
// must outlive the item.
struct SortItem {
  const tagnode* element;
  int position;
};

// The standard sorts trust their comparison to be an ordering, and may leave the array when it is
// not. Merging never does, whatever a program answers.
LispStatus sortElements(CVyLISPImpl& engine, const tagnode* list, const tagnode* comparison,
                        std::vector<SortItem>& items) {
  for (const tagnode* element : elements(list)) items.push_back({element, int(items.size())});
  // An empty list succeeds before the comparison is looked at, so even an unusable comparison is
  // not refused here.
  if (items.empty()) return LispStatus::Ok;
  // Evaluated only as a check: the value is dropped, and any failure is reported as a missing
  // comparison.
  if (Chain function(engine);
      engine.LISF_CalculateKomm(comparison, function.out(), CVyLISPImpl::Head::Value) !=
      LispStatus::Ok) {
    return LispStatus::NoComparison;
  }

  const Callee callee(engine, comparison);
  LispStatus status = LispStatus::Ok;
  // A merge cannot be stopped from within its comparison, so the first failure is kept in
  // `status`. The pass then runs out with plain false answers and no further calls.
  const auto ComparePredicate = [&](const SortItem& a, const SortItem& b) {
    bool before = false;
    if (status == LispStatus::Ok) {
      status = callee.ApplyPredicate(std::array{a.element, b.element}, before);
    }
    return before;
  };
  // Full size from the start, because the merge writes through a pointer and does not grow the
  // vector.
  std::vector<SortItem> merged(items.size());
  // Sorted runs double in length with each pass. Five items are merged as runs of 1, then 2, then
  // 4, and the loop ends at 8.
  for (std::size_t run = 1; run < items.size() && status == LispStatus::Ok; run *= 2) {
    // Clamped to the end: with five items and runs of 2, the group at 4 has an empty second run,
    // and its single item is just copied over.
    const auto at = [&](std::size_t i) { return items.data() + std::min(i, items.size()); };
    for (std::size_t i = 0; i < items.size(); i += 2 * run) {
      // Where neither item comes before the other, the one from the left run goes first, so ties
      // keep their order in the list.
      std::merge(at(i), at(i + run), at(i + run), at(i + 2 * run), &merged[i], ComparePredicate);
    }
    items.swap(merged);
  }
  return status;
}

}  // namespace

LispStatus CLispImpl::f_mapcar(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The rows of an array take the place of all the lists.
  const bool overArray = isType(args->cdr, Node_Type::SAFEARRAY) && args->cdr->as.array;
  Chain rows(*engine);
  // Each row becomes one list to walk: rows (1 2 3) and (4 5 6) give calls with 1 and 4, 2 and 5,
  // 3 and 6.
  if (overArray) VY_TRY(SafeArrayToList(*args->cdr->as.array, rows.out(), *engine, false));
  return mapElements(*engine, args, Cursors(overArray ? firstElement(rows) : args->cdr), result);
}

// The function and the lists are taken where they lie, where the whole call takes copies of them.
// Past two lists, or over an array, the whole call does the work.
Operand CLispImpl::quick_mapcar(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  // Serves one list or two. It reads `cell()` unchecked, so both `plain` tests below must make
  // sure of cells first.
  const auto map = [&](Operand function, auto... lists) -> Operand {
    const Chain heldFunction(engine, function.cell());
    const Chain heldLists[] = {Chain(engine, lists.cell())...};
    Chain made(engine);
    // The braces matter: they choose the constructor for separate lists even when there is just
    // one, where parentheses could take the list as the head of a chain.
    VY_TRY(mapElements(engine, heldFunction, Cursors{lists.cell()...}, made.out()));
    return Operand::of(made);
  };
  const tagnode* forms = head->cdr;
  if (forms && forms->cdr && forms->cdr->cdr && !forms->cdr->cdr->cdr) {
    const auto plain = [&](Operand function, Operand first, Operand second) {
      return function.isCell() && kLists(first, second) &&
             accepts(record, {function, first, second});
    };
    return orderedTernaryCall(engine, head, record, plain, map);
  }
  const auto plain = [&](Operand function, Operand list) {
    return function.isCell() && kLists(list) && accepts(record, {function, list});
  };
  return orderedBinaryCall(engine, head, record, plain, map);
}

// Answers the function's own value, not merely T: the first true one stays in `value` and ends the
// loop.
LispStatus CLispImpl::f_vl_some(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Chain value(*engine);
  const Callee callee(*engine, args);
  for (Cursors lists(args->cdr); !lists.done() && !isTrue(value); lists.advance()) {
    VY_TRY(callee.call(lists.current(), value.out()));
  }
  return value.finish(result);
}

LispStatus CLispImpl::f_vl_every(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Starts true, so an empty list, or none, answers T without a call.
  bool holds = true;
  const Callee callee(*engine, args);
  for (Cursors lists(args->cdr); !lists.done() && holds; lists.advance()) {
    VY_TRY(callee.ApplyPredicate(lists.current(), holds));
  }
  return answer(result, *engine, holds);
}

LispStatus CLispImpl::f_vl_member_if(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return MemberIfImpl(result, args->cdr, *engine, answers(*engine, args, true));
}

LispStatus CLispImpl::f_vl_member_if_not(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return MemberIfImpl(result, args->cdr, *engine, answers(*engine, args, false));
}

LispStatus CLispImpl::f_vl_remove(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return RemoveIfImpl(result, args->cdr, *engine, [=](const tagnode* element, bool& equal) {
    return equalInSearch(*engine, args, element, equal);
  });
}

LispStatus CLispImpl::f_vl_remove_if(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return RemoveIfImpl(result, args->cdr, *engine, answers(*engine, args, true));
}

LispStatus CLispImpl::f_vl_remove_if_not(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return RemoveIfImpl(result, args->cdr, *engine, answers(*engine, args, false));
}

LispStatus CLispImpl::f_vl_sort(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  std::vector<SortItem> items;
  VY_TRY(sortElements(*engine, args, args->cdr, items));
  const auto sameInteger = [](const tagnode* a, const tagnode* b) {
    return isInt(a) && isInt(b) && integer(a) == integer(b);
  };
  // Only neighbours are compared, so this has to follow the sort. With `<`, (3 1 3 2) is sorted to
  // 1 2 3 3 and answers (1 2 3). Equal values that are not both integers stay.
  items.erase(std::ranges::unique(items, sameInteger, &SortItem::element).begin(), items.end());
  ListBuilder sorted(*engine);
  for (const SortItem& item : items) VY_TRY(sorted.appendCopy(item.element));
  return sorted.finish(result);
}

LispStatus CLispImpl::f_vl_sort_i(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  std::vector<SortItem> items;
  VY_TRY(sortElements(*engine, args, args->cdr, items));
  ListBuilder positions(*engine);
  // Nothing is dropped here: (3 1 3 2) with `<` answers (1 3 0 2), the equal threes in their first
  // order.
  for (const SortItem& item : items) VY_TRY(answer(positions.next(), *engine, item.position));
  return positions.finish(result);
}
