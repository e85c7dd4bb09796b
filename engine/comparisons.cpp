// When two values count as the same.

#include "engine/engine.h"
#include "platform/os/stack.h"

namespace {

using enum Node_Type;

bool hasText(const tagnode* cell) { return isString(cell) || isType(cell, VLERROR); }

/// Texts are the same where their wide forms are. Those of plain texts are their code-page forms,
/// whose length a text in a cell tells the quicker.
bool sameText(const tagnode* a, const tagnode* b) {
  if (isPlain(a) && isPlain(b)) return narrowText(a) == narrowText(b);
  return text(a) == text(b);
}

/// For two cells of one type: whether they stand for the same thing. Empty where the type has no
/// notion of that.
std::optional<bool> sameThing(const tagnode* a, const tagnode* b) {
  switch (a->type) {
    case SYM: return a == b;
    case LIST:
    case LIST_DOTTED:
    case Node_Type::FILE:
    case VAR: return a->car == b->car;
    case SUBR_F:
    case SUBR_V: return a->as.record == b->as.record;
    case FASFUNC: return a->as.compiled.record == b->as.compiled.record;
    case BOOL: return a->as.truth == b->as.truth;
    case NOTHING: return true;
    case ENAME: return a->as.entity == b->as.entity;
    case PICKSET: return a->as.selection == b->as.selection;
    case ULONG: return a->as.ulong == b->as.ulong;
    case VLA_OBJECT: return a->as.object == b->as.object;
    case Node_Type::VARIANT: return a->as.variant == b->as.variant;
    case Node_Type::SAFEARRAY: return a->as.array == b->as.array;
    case VARIANTNULL: return true;
    case VLREACTOR: return a->as.reactor == b->as.reactor;
    case VARIANTBOOL: return a->as.variantBool == b->as.variantBool;
    default: return std::nullopt;
  }
}

/// What `=` and `/=` share: all but numbers and symbols.
LispStatus identical(const tagnode* a, const tagnode* b, bool& same) {
  if (isNil(a) || isNil(b)) {
    same = isNil(a) && isNil(b);
  } else if (hasText(a) && hasText(b)) {
    same = sameText(a, b);
  } else if (isT(a) || isT(b)) {
    same = isT(a) && isT(b);
  } else if (a->type != b->type) {
    same = false;
  } else if (isType(a, EXSUBR, DRXSUBR)) {
    return LispStatus::InvalidParameter;
  } else {
    same = sameThing(a, b).value_or(false);
  }
  return LispStatus::Ok;
}

/// What `equal` makes of two values of which one at least is no list with elements.
[[gnu::noinline]] LispStatus equalAtoms(const tagnode* a, const tagnode* b, bool& equal,
                                        std::optional<double> fuzz) {
  const NearlyEqual near = fuzz ? NearlyEqual{std::abs(*fuzz)} : NearlyEqual();
  // Two atoms of one type, the commonest case, need none of the rules across types.
  if (a->type == b->type) {
    switch (a->type) {
      case REAL: equal = near(a->as.real, b->as.real); return LispStatus::Ok;
      case STR_SHORT:
      case STR: equal = sameText(a, b); return LispStatus::Ok;
      case VAR: equal = a->car == b->car; return LispStatus::Ok;
      default: break;
    }
  }
  if (fuzz && isInt(a) && isInt(b)) {
    // Two integers are as near as a whole fuzz allows, which a negative one never does.
    equal = std::abs(double(integer(a)) - double(integer(b))) <= std::trunc(*fuzz);
  } else if (isNumber(a) && isNumber(b)) {
    equal = near(number(a), number(b));
  } else if (isNil(a) || isNil(b)) {
    equal = isNil(a) && isNil(b);
  } else if (isString(a) && isString(b)) {
    equal = sameText(a, b);
  } else if (a == b || a->type != b->type) {
    equal = a == b || (isT(a) && isT(b));
  } else if (const std::optional<bool> same = sameThing(a, b)) {
    equal = *same;
  } else {
    return isType(a, EXSUBR, DRXSUBR) ? LispStatus::NotImplemented : LispStatus::UnknownNodeType;
  }
  return LispStatus::Ok;
}

/// Compares the elements of two lists of one kind, in order.
[[gnu::noinline]] LispStatus equalElements(CVyLISPImpl& engine, const tagnode* a, const tagnode* b,
                                           bool& equal, std::optional<double> fuzz) {
  if (stackIsLow()) return LispStatus::TooDeep;
  // Lists that share their parts can take longer to compare than anyone would wait: each pair of
  // lists is a step of work.
  VY_TRY(engine.pollUserBreak());
  for (; a != b && a && b; a = a->cdr, b = b->cdr) {
    VY_TRY(engine.LIIS_isEqual(a, b, equal, fuzz));
    if (!equal) return LispStatus::Ok;
  }
  equal = a == b;
  return LispStatus::Ok;
}

}  // namespace

bool CVyLISPImpl::LIIS_isPunkt(const tagnode* cell) {
  if (!isType(cell, LIST)) return false;
  const auto [x, y, z, surplus] = unpack<4>(cell->car);
  return isNumber(x) && isNumber(y) && (!z || isNumber(z)) && !surplus;
}

LispStatus CVyLISPImpl::LIIS_isEq(const tagnode* a, const tagnode* b, bool& equal) {
  if (isNumber(a) && isNumber(b)) {
    equal = NearlyEqual()(number(a), number(b));
  } else if (isSymbol(a) && isSymbol(b)) {
    equal = a->car == b->car || equalsIgnoringCase(symbolName(a->car), symbolName(b->car));
  } else {
    return identical(a, b, equal);
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIIS_isNeq(const tagnode* a, const tagnode* b, bool& different) {
  bool same = false;
  if (isNumber(a) && isNumber(b)) {
    same = number(a) == number(b);
  } else if (a->type != NOTHING) {
    VY_TRY(identical(a, b, same));
  }
  different = !same;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::equalValues(const tagnode* a, const tagnode* b, bool& equal,
                                    std::optional<double> fuzz) {
  if (!firstElement(a) || !firstElement(b)) return equalAtoms(a, b, equal, fuzz);
  // Entries of association lists differ mostly in their first elements, their keys, and that
  // is told before any of the work of a walk.
  const tagnode *x = a->car, *y = b->car;
  if (a->type != b->type || (isInt(x) && isInt(y) && integer(x) != integer(y) && !fuzz)) {
    equal = false;
    return LispStatus::Ok;
  }
  return equalElements(*this, x, y, equal, fuzz);
}
