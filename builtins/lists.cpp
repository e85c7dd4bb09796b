// Taking lists apart, building them and searching them.

#include "builtins/shortcut.h"

namespace {

/// A list with elements or without, held in a cell of its own; no function made by `defun`.
[[gnu::always_inline]] inline bool isList(Operand value) {
  return value.isCell() && CVyLISPImpl::LIIS_isListe(value.cell());
}

/// A walk along the letters of a name like "cadr", from the right: `a` takes the first element, `d`
/// the rest. It reads what it reaches where it lies, and stops at a value that is no list.
struct Walk {
  enum class End : std::uint8_t { Reached, Nil, Other };

  const tagnode* value;              // where the walk stands, unless `inList`
  const tagnode* element = nullptr;  // else an element of a list, and the rest behind it
  bool inList = false;
  bool dotted = false;  // whether that list ends in a dotted tail
  End end = End::Reached;

  /// One letter; false where the walk ends early.
  [[gnu::always_inline]] bool take(char step) {
    if (!inList) {
      if (!isListCell(value) || (value->flags & CellFlag::FunctionBody) || !value->car) {
        end = isNil(value) ? End::Nil : End::Other;
        return false;
      }
      element = value->car;
      dotted = value->type == Node_Type::LIST_DOTTED;
    }
    if (step == 'a') {
      value = element;
      inList = false;
      return true;
    }
    const tagnode* next = element->cdr;
    if (!next) {
      end = End::Nil;
      return false;
    }
    if (dotted && !next->cdr) {
      value = next;  // the tail itself
      inList = false;
    } else {
      element = next;
      inList = true;
    }
    return true;
  }

  template <class Letters, std::size_t... i>
  [[gnu::always_inline]] void along(std::index_sequence<i...>) {
    static constexpr std::string_view letters = Letters{}();
    (take(letters[letters.size() - 1 - i]) && ...);
  }

  /// Where the walk ended. Only a rest at the end needs a cell, which shares the elements.
  [[gnu::always_inline]] Operand finish(CVyLISPImpl& engine) const {
    if (end != End::Reached) return end == End::Nil ? Operand::nil() : LispStatus::InvalidParameter;
    if (!inList) return Operand::of(value);
    tagnode* list;
    VY_TRY(engine.LISV_getNode(&list, dotted ? Node_Type::LIST_DOTTED : Node_Type::LIST));
    list->car = share(const_cast<tagnode*>(element));
    return Operand::adopt(list);
  }
};

LispStatus LISF_carcdr(tagnode** result, const tagnode* list, CVyLISPImpl& engine,
                       std::string_view steps) {
  Walk walk{.value = list};
  for (const char step : std::views::reverse(steps)) {
    if (!walk.take(step)) break;
  }
  return engine.store(walk.finish(engine), result);
}

/// The same for a shortcut, whose letters come as a function that gives them: each name gets a
/// walk of its own, without a loop.
template <class Letters>
[[gnu::always_inline]] inline Operand walkAlong(CVyLISPImpl& engine, const tagnode* value,
                                                Letters) {
  static constexpr std::string_view letters = Letters{}();
  Walk walk{.value = value};
  walk.along<Letters>(std::make_index_sequence<letters.size()>());
  return walk.finish(engine);
}

/// Any form but a variable, and a refusal, which is left to the whole call to tell what was wrong.
[[gnu::noinline]] Operand accessEvaluated(CVyLISPImpl& engine, const tagnode* head,
                                          const tagFNCINFO& record, auto steps) {
  const tagnode* form = head->cdr;
  if (!form || form->cdr) return engine.callInFull(head);
  const Operand list = engine.evaluate(form);
  if (list.isCell()) {
    const Operand value = walkAlong(engine, list.cell(), steps);
    if (!value.failed()) {
      engine.discard(list);
      return value;
    }
  }
  if (list.failed() || list.isNil()) return list;
  return engine.callWith(head, record, {list});
}

// The list of a variable is read where it lies: nothing can change it during the walk. This part
// keeps no registers of its own.
[[gnu::always_inline]] inline Operand accessCall(CVyLISPImpl& engine, const tagnode* head,
                                                 const tagFNCINFO& record, auto steps) {
  const tagnode* form = head->cdr;
  if (form && !form->cdr && isSymbol(form)) {
    const Operand value = walkAlong(engine, symbolValue(form->car), steps);
    if (!value.failed()) return value;
  }
  return accessEvaluated(engine, head, record, steps);
}

[[gnu::flatten]] Operand cons(CVyLISPImpl& engine, Operand first, Operand rest) {
  const Chain held(engine, rest.isCell() ? rest.cell() : nullptr);
  tagnode* element;
  VY_TRY(engine.store(first, &element));
  Chain elements(engine, element);
  Node_Type type = Node_Type::LIST;
  if (isListCell(held)) {
    if (held->flags & CellFlag::FunctionBody) return LispStatus::InvalidParameter;
    type = held->type;
    element->cdr = share(held->car);
  } else if (!rest.isNil()) {
    type = Node_Type::LIST_DOTTED;
    VY_TRY(held ? engine.LISV_newNodeCopyTyp(&element->cdr, held)
                : engine.store(rest, &element->cdr));
  }
  tagnode* list;
  VY_TRY(engine.LISV_getNode(&list, type));
  list->car = elements.take();
  return Operand::adopt(list);
}

/// The element at a position from the start; null past the end.
const tagnode* elementAt(const tagnode* list, std::int32_t position) {
  const ChainRange all = elements(list);
  return *std::ranges::next(all.begin(), position, all.end());
}

/// The last element; null for none.
const tagnode* lastElement(const tagnode* list) {
  const tagnode* last = nullptr;
  for (const tagnode* element : elements(list)) last = element;
  return last;
}

/// A cell that the arguments hold, as a shortcut's value: shared, as `answerFound` shares it.
Operand sharedValue(const tagnode* value) {
  return isInternal(value) ? LispStatus::InvalidParameter : Operand::of(value);
}

/// Moves along a chain to the first element that equals the item, or to null.
LispStatus seek(CVyLISPImpl& engine, const tagnode* item, tagnode*& element) {
  for (bool equal = false; element; element = element->cdr) {
    VY_TRY(equalInSearch(engine, item, element, equal));
    if (equal) break;
  }
  return LispStatus::Ok;
}

/// The rest of a list from the first element that equals the item; nil when none does.
Operand rest(CVyLISPImpl& engine, const tagnode* item, const tagnode* list) {
  tagnode* found = firstElement(list);
  VY_TRY(seek(engine, item, found));
  if (!found) return Operand::nil();
  // The rest of a proper list is shared, as `cdr` shares it. A dotted one ends in a proper list.
  tagnode* result;
  if (isType(list, Node_Type::LIST)) {
    VY_TRY(engine.LISV_newNodeOpenBracket(&result));
    result->car = share(found);
  } else {
    VY_TRY(answerList(&result, engine, chain(found)));
  }
  return Operand::adopt(result);
}

/// A call of a search for an item in a list, which `work` takes over when the list has a cell.
Operand searchCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record, auto work) {
  const auto plain = [](Operand, Operand list) { return isList(list); };
  return binaryCall(engine, head, record, plain, [&](Operand item, Operand list) {
    const HeldOperand heldItem(engine, item);
    const Chain heldList(engine, list.cell());
    return work(heldItem, heldList);
  });
}

/// The first entry of an association list whose key `matches` the one wanted; null when none does.
/// The entries before it must be lists.
LispStatus lookUp(const tagnode* list, const tagnode*& found, auto matches) {
  const tagnode* entry = firstElement(list);
  for (; entry; entry = entry->cdr) {
    if (isListCell(entry)) [[likely]] {
      if (entry->flags & CellFlag::FunctionBody) return LispStatus::InvalidParameter;
      if (!entry->car) continue;
      bool equal;
      VY_TRY(matches(entry->car, equal));
      if (equal) break;
    } else if (!isNil(entry)) {
      return LispStatus::InvalidParameter;
    }
  }
  found = entry;
  return LispStatus::Ok;
}

/// The entry whose key equals the key given. Group codes, the keys of most lists, need none of the
/// rules of the general comparison, unless a key of another type is met.
LispStatus lookUp(CVyLISPImpl& engine, const tagnode* key, const tagnode* list,
                  const tagnode*& found) {
  if (isInt(key)) {
    const std::int32_t wanted = integer(key);
    return lookUp(list, found, [&](const tagnode* candidate, bool& equal) {
      if (candidate->type != Node_Type::INT) return engine.LIIS_isEqual(key, candidate, equal);
      equal = integer(candidate) == wanted;
      return LispStatus::Ok;
    });
  }
  return lookUp(list, found, [&](const tagnode* candidate, bool& equal) {
    return engine.LIIS_isEqual(key, candidate, equal);
  });
}

/// The list with each element that equals `old` replaced by a copy of `replacement`.
[[gnu::flatten]] Operand substitute(CVyLISPImpl& engine, const tagnode* replacement,
                                    const tagnode* old, const tagnode* list) {
  if (!firstElement(list)) return LispStatus::InvalidParameter;
  ListEdit changed(engine, list);
  for (const tagnode* element : elements(list)) {
    bool equal;
    VY_TRY(equalInSearch(engine, old, element, equal));
    if (equal) VY_TRY(changed.replace(element, replacement));
  }
  tagnode* result;
  VY_TRY(changed.finish(&result));
  return Operand::adopt(result);
}

}  // namespace

#define ACCESSOR(steps)                                                                       \
  LispStatus CLispImpl::f_c##steps##r(tagnode** result, tagnode* args, CVyLISPImpl* engine) { \
    return LISF_carcdr(result, args, *engine, #steps);                                        \
  }
#define QUICK_ACCESSOR(steps)                                                    \
  ACCESSOR(steps)                                                                \
  Operand CLispImpl::quick_c##steps##r(CVyLISPImpl& engine, const tagnode* head, \
                                       const tagFNCINFO& record) {               \
    return accessCall(engine, head, record, [] { return #steps; });              \
  }
// clang-format off
QUICK_ACCESSOR(a); QUICK_ACCESSOR(d);
QUICK_ACCESSOR(aa); QUICK_ACCESSOR(ad); QUICK_ACCESSOR(da); QUICK_ACCESSOR(dd);
ACCESSOR(aaa); ACCESSOR(aad); ACCESSOR(ada); QUICK_ACCESSOR(add);
ACCESSOR(daa); ACCESSOR(dad); ACCESSOR(dda); ACCESSOR(ddd);
ACCESSOR(aaaa); ACCESSOR(aaad); ACCESSOR(aada); ACCESSOR(aadd);
ACCESSOR(adaa); ACCESSOR(adad); ACCESSOR(adda); ACCESSOR(addd);
ACCESSOR(daaa); ACCESSOR(daad); ACCESSOR(dada); ACCESSOR(dadd);
ACCESSOR(ddaa); ACCESSOR(ddad); ACCESSOR(ddda); ACCESSOR(dddd);
// clang-format on

LispStatus CLispImpl::f_nth(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (integer(args) < 0 || !engine->LIIS_isListe(args->cdr)) return LispStatus::MissingParameter;
  return answerFound(result, *engine, elementAt(args->cdr, integer(args)));
}

Operand CLispImpl::quick_nth(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const tagnode* forms = head->cdr;
  if (!forms || !forms->cdr || forms->cdr->cdr) return engine.callInFull(head);
  // The whole call refuses a position that is no integer before it evaluates the list.
  const Operand position = engine.evaluate(forms);
  if (position.failed()) return position;
  if (!position.isInteger()) return engine.callWith(head, record, {position});
  const Operand list = engine.evaluate(forms->cdr);
  if (list.failed()) return list;
  if (position.integer() < 0 || !isList(list))
    return engine.callWith(head, record, {position, list});
  const Chain held(engine, list.cell());
  return within(engine, head, sharedValue(elementAt(held, position.integer())));
}

LispStatus CLispImpl::f_last(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!engine->LIIS_isListe(args)) return LispStatus::MissingParameter;
  return answerFound(result, *engine, lastElement(args));
}

Operand CLispImpl::quick_last(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, isList, [&](Operand list) {
    const Chain held(engine, list.cell());
    return sharedValue(lastElement(held));
  });
}

LispStatus CLispImpl::f_length(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!engine->LIIS_isListe(args)) return LispStatus::InvalidParameter;
  return answer(result, *engine, int(elements(args).size()));
}

Operand CLispImpl::quick_length(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  return unaryCall(engine, head, record, isList, [&](Operand list) {
    const Chain held(engine, list.cell());
    return Operand(std::int32_t(elements(held).size()));
  });
}

LispStatus CLispImpl::f_vl_list_length(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return isDotted(args) ? answerNil(result, *engine) : f_length(result, args, engine);
}

LispStatus CLispImpl::f_atom(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, engine->LIIS_isAtom(args));
}

// A value without a cell is a number, nil or T: an atom, and a list only when it is nil.
Operand CLispImpl::quick_atom(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kAnyValues, [&](Operand value) {
    const Chain held(engine, value.isCell() ? value.cell() : nullptr);
    return Operand(!held || engine.LIIS_isAtom(held));
  });
}

LispStatus CLispImpl::f_listp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, engine->LIIS_isListe(args));
}

Operand CLispImpl::quick_listp(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kAnyValues, [&](Operand value) {
    const Chain held(engine, value.isCell() ? value.cell() : nullptr);
    return Operand(held ? engine.LIIS_isListe(held) : value.isNil());
  });
}

LispStatus CLispImpl::f_vl_consp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, isListCell(args));
}

LispStatus CLispImpl::f_cons(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(cons(*engine, Operand::of(args), Operand::of(args->cdr)), result);
}

Operand CLispImpl::quick_cons(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return binaryCall(engine, head, record, kAnyValues,
                    [&](Operand first, Operand rest) { return cons(engine, first, rest); });
}

LispStatus CLispImpl::f_list(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  ListBuilder list(*engine);
  *list.next() = share(args);
  return list.finish(result);
}

// The values go into the list as they come, where the whole call chains them as arguments first.
Operand CLispImpl::quick_list(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  if (!head->cdr) return Operand::nil();
  ListBuilder list(engine);
  tagnode** value = list.next();  // and the slots after it, which no one else fills
  for (const tagnode* form : chain(head->cdr)) {
    const Operand element = engine.evaluate(form);
    // Nil, the commonest value without a cell, is made here rather than in a call.
    VY_TRY(element.isNil() ? engine.LISV_newNodeNIL(value) : engine.store(element, value));
    if (!(classesOf((*value)->type) & record.shape.eachOf)) return LispStatus::InvalidParameter;
    value = &(*value)->cdr;
  }
  tagnode* made;
  const LispStatus status = list.finish(&made);
  return within(engine, head, status == LispStatus::Ok ? Operand::adopt(made) : status);
}

LispStatus CLispImpl::f_vl_list_star(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!args || !args->cdr) return answer(result, *engine, args);
  ListBuilder list(*engine);
  for (; args->cdr; args = args->cdr) VY_TRY(list.appendCopy(args));
  const bool isList = engine->LIIS_isListe(args);
  VY_TRY(isList ? list.appendCopies(elements(args)) : list.appendCopy(args));
  return isList && !isDotted(args) ? list.finish(result) : list.finishDotted(result);
}

namespace {

/// Puts the elements of one of the lists of `append` behind those before it. Cells never change, so
/// the last list can be shared rather than copied.
LispStatus join(CVyLISPImpl& engine, ListBuilder& joined, const tagnode* list, bool isLast) {
  VY_TRY(engine.pollUserBreak());
  if (isLast && isType(list, Node_Type::LIST)) {
    *joined.next() = share(list->car);
    return LispStatus::Ok;
  }
  return joined.appendCopies(elements(list));
}

}  // namespace

[[gnu::flatten]] LispStatus CLispImpl::f_append(tagnode** result, tagnode* args,
                                                CVyLISPImpl* engine) {
  ListBuilder joined(*engine);
  for (const tagnode* list : chain(args)) VY_TRY(join(*engine, joined, list, !list->cdr));
  return joined.finish(result);
}

// Two lists, taken where they lie; the whole call takes copies of them first.
Operand CLispImpl::quick_append(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  const auto plain = [&](Operand first, Operand second) {
    return accepts(record, {first, second});
  };
  return orderedBinaryCall(engine, head, record, plain,
                           [&](Operand first, Operand second) -> Operand {
                             const HeldOperand heldFirst(engine, first), heldSecond(engine, second);
                             ListBuilder joined(engine);
                             VY_TRY(join(engine, joined, heldFirst, false));
                             VY_TRY(join(engine, joined, heldSecond, true));
                             tagnode* made;
                             VY_TRY(joined.finish(&made));
                             return Operand::of(Chain(engine, made));
                           });
}

[[gnu::flatten]] LispStatus CLispImpl::f_reverse(tagnode** result, tagnode* args,
                                                 CVyLISPImpl* engine) {
  if (!engine->LIIS_isListe(args)) return LispStatus::MissingParameter;
  ListBuilder reversed(*engine);
  for (tagnode* element : elements(args)) VY_TRY(reversed.prependCopy(element));
  return reversed.finish(result);
}

Operand CLispImpl::quick_reverse(CVyLISPImpl& engine, const tagnode* head,
                                 const tagFNCINFO& record) {
  return unaryCall(engine, head, record, isList, [&](Operand list) -> Operand {
    const Chain held(engine, list.cell());
    Chain reversed(engine);
    VY_TRY(f_reverse(reversed.out(), held, &engine));
    return Operand::of(reversed);
  });
}

LispStatus CLispImpl::f_assoc(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* entry;
  VY_TRY(lookUp(*engine, args, args->cdr, entry));
  return answerFound(result, *engine, entry);
}

Operand CLispImpl::quick_assoc(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const auto plain = [](Operand, Operand list) { return isList(list); };
  return binaryCall(engine, head, record, plain, [&](Operand key, Operand list) -> Operand {
    const Chain heldList(engine, list.cell());
    const tagnode* entry;
    if (key.isInteger()) {
      // The key needs a cell only for an entry whose key is of another type.
      const tagnode cell{.type = Node_Type::INT, .as = {.integer = key.integer()}};
      VY_TRY(lookUp(engine, &cell, heldList, entry));
    } else {
      const HeldOperand heldKey(engine, key);
      VY_TRY(lookUp(engine, heldKey, heldList, entry));
    }
    return Operand::of(entry);
  });
}

LispStatus CLispImpl::f_member(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(rest(*engine, args, args->cdr), result);
}

Operand CLispImpl::quick_member(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  return searchCall(engine, head, record, [&](const tagnode* item, const tagnode* list) {
    return rest(engine, item, list);
  });
}

LispStatus CLispImpl::f_vl_position(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [item, list] = unpack<2>(args);
  if (!list) return LispStatus::MissingParameter;
  if (!engine->LIIS_isListe(list)) return LispStatus::InvalidParameter;
  int position = 0;
  for (const tagnode* element : elements(list)) {
    bool equal;
    VY_TRY(equalInSearch(*engine, item, element, equal));
    if (equal) return answer(result, *engine, position);
    ++position;
  }
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_subst(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [replacement, old, list] = unpack<3>(args);
  return engine->store(substitute(*engine, replacement, old, list), result);
}

Operand CLispImpl::quick_subst(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const auto plain = [](Operand, Operand, Operand list) { return isList(list); };
  return orderedTernaryCall(
      engine, head, record, plain, [&](Operand replacement, Operand old, Operand list) {
        const HeldOperand heldReplacement(engine, replacement), heldOld(engine, old);
        const Chain heldList(engine, list.cell());
        return substitute(engine, heldReplacement, heldOld, heldList);
      });
}
