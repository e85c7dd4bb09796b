// Equality and order.

#include "builtins/shortcut.h"

namespace {

/// T when `test` holds for each argument and the next; nil for fewer than two.
LispStatus pairwise(tagnode** result, const tagnode* args, CVyLISPImpl& engine, auto test) {
  bool holds = args && args->cdr;
  for (; holds && args->cdr; args = args->cdr) VY_TRY(test(args, args->cdr, holds));
  return answer(result, engine, holds);
}

/// Numbers order by value and strings by code unit. Nil comes before both, though not for `<=`,
/// and counts as less than itself.
template <class Order>
LispStatus inOrder(const tagnode* a, const tagnode* b, bool& holds) {
  constexpr Order order;
  constexpr bool allowsEqual = order(0, 0), ascends = order(0, 1);
  if (isNumber(a) && isNumber(b)) {
    holds = order(number(a), number(b));
  } else if (isString(a) && isString(b)) {
    holds = order(text(a), text(b));
  } else if (isNil(a)) {
    holds = allowsEqual ? isNil(b) : ascends;
  } else if (isNil(b) && (isNumber(a) || isString(a))) {
    holds = !ascends;
  } else {
    return LispStatus::InvalidParameter;
  }
  return LispStatus::Ok;
}

template <class Order>
LispStatus compare(tagnode** result, const tagnode* args, CVyLISPImpl& engine) {
  if (!args) return LispStatus::MissingParameter;
  if (firstElement(args)) return LispStatus::InvalidParameter;
  return pairwise(result, args, engine, inOrder<Order>);
}

template <class Test>
Operand compareNumbers(Operand a, Operand b) {
  const bool whole = a.isInteger() && b.isInteger();
  return Operand(whole ? Test()(a.integer(), b.integer()) : Test()(a.number(), b.number()));
}

template <class Test>
Operand compareCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return binaryCall(engine, head, record, kNumbers,
                    [](Operand a, Operand b) { return compareNumbers<Test>(a, b); });
}

}  // namespace

LispStatus CLispImpl::f_lower(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return compare<std::less<>>(result, args, *engine);
}

Operand CLispImpl::quick_lower(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return compareCall<std::less<>>(engine, head, record);
}

LispStatus CLispImpl::f_lowequ(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return compare<std::less_equal<>>(result, args, *engine);
}

Operand CLispImpl::quick_lowequ(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  return compareCall<std::less_equal<>>(engine, head, record);
}

LispStatus CLispImpl::f_greater(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return compare<std::greater<>>(result, args, *engine);
}

Operand CLispImpl::quick_greater(CVyLISPImpl& engine, const tagnode* head,
                                 const tagFNCINFO& record) {
  return compareCall<std::greater<>>(engine, head, record);
}

LispStatus CLispImpl::f_greatequ(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return compare<std::greater_equal<>>(result, args, *engine);
}

Operand CLispImpl::quick_greatequ(CVyLISPImpl& engine, const tagnode* head,
                                  const tagFNCINFO& record) {
  return compareCall<std::greater_equal<>>(engine, head, record);
}

LispStatus CLispImpl::f_isequal(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return pairwise(result, args, *engine, CVyLISPImpl::LIIS_isEq);
}

Operand CLispImpl::quick_isequal(CVyLISPImpl& engine, const tagnode* head,
                                 const tagFNCINFO& record) {
  const auto alike = [](Operand a, Operand b) {
    return kNumbers(a, b) || (a.isCell() && b.isCell());
  };
  return binaryCall(engine, head, record, alike, [&](Operand a, Operand b) -> Operand {
    if (a.isNumber()) return compareNumbers<NearlyEqual>(a, b);
    const Chain first(engine, a.cell()), second(engine, b.cell());
    bool equal;
    VY_TRY(engine.LIIS_isEq(first, second, equal));
    return Operand(equal);
  });
}

LispStatus CLispImpl::f_notequal(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return pairwise(result, args, *engine, CVyLISPImpl::LIIS_isNeq);
}

Operand CLispImpl::quick_notequal(CVyLISPImpl& engine, const tagnode* head,
                                  const tagFNCINFO& record) {
  return compareCall<std::not_equal_to<>>(engine, head, record);
}

LispStatus CLispImpl::f_equal(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [a, b, fuzz] = unpack<3>(args);
  bool equal;
  VY_TRY(engine->LIIS_isEqual(a, b, equal, fuzz ? std::optional(number(fuzz)) : std::nullopt));
  return answer(result, *engine, equal);
}

Operand CLispImpl::quick_equal(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return binaryCall(engine, head, record, kAnyValues, [&](Operand a, Operand b) -> Operand {
    const HeldOperand first(engine, a), second(engine, b);
    bool equal;
    VY_TRY(engine.LIIS_isEqual(first, second, equal));
    return Operand(equal);
  });
}
