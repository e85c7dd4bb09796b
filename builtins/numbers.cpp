// Arithmetic, bit operations, the mathematical functions, and numbers as text.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <numbers>
#include <numeric>

#include "builtins/shortcut.h"
#include "engine/number_syntax.h"

namespace {

// An operation is written once for both kinds of number. Integers come to it widened, and its
// result wraps back to 32 bits, so no integer operation can overflow or trap.

struct Quotient {
  auto operator()(auto a, auto b) const { return a / b; }
};

struct Remainder {
  std::int64_t operator()(std::int64_t a, std::int64_t b) const { return a % b; }
  // The rounded quotient lets 0.1 go into 1.0 without a rest, which the exact `fmod` does not.
  double operator()(double a, double b) const {
    const std::int32_t quotient = CVyLISPImpl::LIAF_FloattoLong(a / b).value_or(0);
    return quotient == 0 ? std::fmod(a, b) : a - quotient * b;
  }
};

struct Larger {
  auto operator()(auto a, auto b) const { return b > a ? b : a; }
};

struct Smaller {
  auto operator()(auto a, auto b) const { return b < a ? b : a; }
};

template <class Operation>
constexpr bool kDivides = std::same_as<Operation, Quotient> || std::same_as<Operation, Remainder>;

/// One step of arithmetic: on integers when both numbers are, else on reals.
template <class Operation>
[[gnu::always_inline]] inline Operand combine(Operand a, Operand b) {
  if (a.isInteger() && b.isInteger()) [[likely]] {
    if (kDivides<Operation> && b.integer() == 0) return LispStatus::DivisionByZero;
    return Operand(std::int32_t(Operation()(std::int64_t{a.integer()}, std::int64_t{b.integer()})));
  }
  if (kDivides<Operation> && b.number() == 0) return LispStatus::DivisionByZero;
  return Operand(Operation()(a.number(), b.number()));
}

/// Combines the arguments from the left.
template <class Operation>
LispStatus fold(tagnode** result, const tagnode* args, CVyLISPImpl& engine) {
  Operand total = args ? Operand::of(args) : Operand(0);
  while (args && (args = args->cdr) && !total.failed()) {
    total = combine<Operation>(total, Operand::of(args));
  }
  return engine.store(total, result);
}

/// The failure for an operand that should have been a number.
[[gnu::noinline]] Operand refuse(CVyLISPImpl& engine, Operand value) {
  engine.discard(value);
  return value.failed() ? value : LispStatus::InvalidParameter;
}

/// Folds the argument forms. All are evaluated, even after a division by zero.
template <class Operation>
Operand foldCall(CVyLISPImpl& engine, const tagnode* head) {
  if (!head->cdr || !head->cdr->cdr) return engine.callInFull(head);
  Operand total = engine.evaluate(head->cdr);
  if (!total.isNumber()) return refuse(engine, total);
  for (const tagnode* form = head->cdr->cdr; form; form = form->cdr) {
    const Operand next = engine.evaluate(form);
    if (!next.isNumber()) return refuse(engine, next);
    if (!kDivides<Operation> || !total.failed()) total = combine<Operation>(total, next);
  }
  return kDivides<Operation> ? within(engine, head, total) : total;
}

constexpr auto isZero = [](Operand x) { return Operand(x.number() == 0); };
constexpr auto negated = [](Operand x) { return combine<std::minus<>>(Operand(0), x); };
constexpr auto successor = [](Operand x) { return combine<std::plus<>>(x, Operand(1)); };
constexpr auto predecessor = [](Operand x) { return combine<std::minus<>>(x, Operand(1)); };
constexpr auto absolute = [](Operand x) { return x.number() < 0 ? negated(x) : x; };
constexpr auto isNegative = [](Operand x) { return Operand(x.number() < 0); };
constexpr auto real = [](Operand x) { return Operand(x.number()); };
constexpr auto truncated = [](Operand x) {
  const double whole = std::trunc(x.number());
  const std::optional<std::int32_t> small = CVyLISPImpl::LIAF_FloattoLong(whole);
  return small ? Operand(*small) : Operand(whole);
};

LispStatus foldBits(tagnode** result, tagnode* args, CVyLISPImpl& engine, auto operation) {
  std::int32_t bits = integerOr(args, 0);
  for (const tagnode* next : chain(args ? args->cdr : nullptr)) {
    bits = operation(bits, integer(next));
  }
  return answer(result, engine, bits);
}

/// A function of the C library, unless that reports a domain or range error.
Operand checkedValue(double (*function)(double), double x) {
  // Where GCC sees which function this calls, it takes that for one that leaves errno alone.
  asm("" : "+r"(function));
  errno = 0;
  const double value = function(x);
  return errno != 0 ? Operand(LispStatus::MathError) : Operand(value);
}

LispStatus checked(tagnode** result, const tagnode* x, CVyLISPImpl& engine,
                   double (*function)(double)) {
  return engine.store(checkedValue(function, number(x)), result);
}

Operand checkedCall(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record,
                    double (*function)(double)) {
  return unaryCall(engine, head, record, kNumbers,
                   [&](Operand x) { return checkedValue(function, x.number()); });
}

}  // namespace

LispStatus CLispImpl::f_add(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold<std::plus<>>(result, args, *engine);
}

Operand CLispImpl::quick_add(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return foldCall<std::plus<>>(engine, head);
}

LispStatus CLispImpl::f_sub(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (args && !args->cdr) return engine->store(negated(Operand::of(args)), result);
  return fold<std::minus<>>(result, args, *engine);
}

Operand CLispImpl::quick_sub(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return foldCall<std::minus<>>(engine, head);
}

LispStatus CLispImpl::f_mul(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold<std::multiplies<>>(result, args, *engine);
}

Operand CLispImpl::quick_mul(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return foldCall<std::multiplies<>>(engine, head);
}

LispStatus CLispImpl::f_div(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold<Quotient>(result, args, *engine);
}

Operand CLispImpl::quick_div(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return foldCall<Quotient>(engine, head);
}

LispStatus CLispImpl::f_rem(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold<Remainder>(result, args, *engine);
}

Operand CLispImpl::quick_rem(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return foldCall<Remainder>(engine, head);
}

LispStatus CLispImpl::f_max(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold<Larger>(result, args, *engine);
}

Operand CLispImpl::quick_max(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return foldCall<Larger>(engine, head);
}

LispStatus CLispImpl::f_min(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold<Smaller>(result, args, *engine);
}

Operand CLispImpl::quick_min(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return foldCall<Smaller>(engine, head);
}

LispStatus CLispImpl::f_1add(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(successor(Operand::of(args)), result);
}

Operand CLispImpl::quick_1add(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return numberCall(engine, head, record, successor);
}

LispStatus CLispImpl::f_1sub(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(predecessor(Operand::of(args)), result);
}

Operand CLispImpl::quick_1sub(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return numberCall(engine, head, record, predecessor);
}

LispStatus CLispImpl::f_abs(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(absolute(Operand::of(args)), result);
}

Operand CLispImpl::quick_abs(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kNumbers, absolute);
}

LispStatus CLispImpl::f_gcd(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const int a = integer(args), b = integer(args->cdr);
  if (b == 0) return LispStatus::InvalidParameter;
  return answer(result, *engine, a < 1 || b < 1 ? 1 : std::gcd(a, b));
}

// The operator is a truth table: each of its four bits stands for one pair of operand bits.
LispStatus CLispImpl::f_boole(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const int table = integer(args);
  if (table < 0 || table > 15) return LispStatus::InvalidParameter;
  return foldBits(result, args->cdr, *engine, [table](int a, int b) {
    return (table & 1 ? a & b : 0) | (table & 2 ? a & ~b : 0) | (table & 4 ? ~a & b : 0) |
           (table & 8 ? ~a & ~b : 0);
  });
}

LispStatus CLispImpl::f_logand(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return foldBits(result, args, *engine, std::bit_and());
}

LispStatus CLispImpl::f_logior(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return foldBits(result, args, *engine, std::bit_or());
}

LispStatus CLispImpl::f_neg(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, ~integer(args));
}

LispStatus CLispImpl::f_lsh(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const std::int64_t count = integer(args->cdr);
  // A right shift fills with zeros, so that the bytes of a colour come apart as they are.
  const auto bits = std::uint32_t(integer(args));
  return answer(result, *engine,
                std::int32_t(count > 0 ? bits << count % 32 : bits >> -count % 32));
}

LispStatus CLispImpl::f_zerop(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(isZero(Operand::of(args)), result);
}

Operand CLispImpl::quick_zerop(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kNumbers, isZero);
}

LispStatus CLispImpl::f_minusp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(isNegative(Operand::of(args)), result);
}

Operand CLispImpl::quick_minusp(CVyLISPImpl& engine, const tagnode* head,
                                const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kNumbers, isNegative);
}

LispStatus CLispImpl::f_vl_nanp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, isReal(args) && std::isnan(number(args)));
}

LispStatus CLispImpl::f_vl_infp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* value = isSymbol(args) ? symbolValue(args->car) : args;
  return answer(result, *engine, isReal(value) && std::isinf(number(value)));
}

LispStatus CLispImpl::f_fix(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(truncated(Operand::of(args)), result);
}

Operand CLispImpl::quick_fix(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kNumbers, truncated);
}

LispStatus CLispImpl::f_float(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(real(Operand::of(args)), result);
}

Operand CLispImpl::quick_float(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kNumbers, real);
}

LispStatus CLispImpl::f_sin(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return checked(result, args, *engine, sin);
}

Operand CLispImpl::quick_sin(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return checkedCall(engine, head, record, sin);
}

LispStatus CLispImpl::f_cos(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return checked(result, args, *engine, cos);
}

Operand CLispImpl::quick_cos(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return checkedCall(engine, head, record, cos);
}

LispStatus CLispImpl::f_tan(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return checked(result, args, *engine, tan);
}

LispStatus CLispImpl::f_log(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return checked(result, args, *engine, log);
}

LispStatus CLispImpl::f_sqrt(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return checked(result, args, *engine, sqrt);
}

Operand CLispImpl::quick_sqrt(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return checkedCall(engine, head, record, sqrt);
}

LispStatus CLispImpl::f_exp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, std::exp(number(args)));
}

LispStatus CLispImpl::f_atan(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const double y = number(args), x = args->cdr ? number(args->cdr) : 1;
  if (x == 0) return answer(result, *engine, y < 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2);
  return answer(result, *engine, std::atan2(y, x));
}

LispStatus CLispImpl::f_expt(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  errno = 0;
  const double power = std::pow(number(args), number(args->cdr));
  if (errno != 0) return LispStatus::MathError;
  if (isReal(args) || isReal(args->cdr)) return answer(result, *engine, power);
  return answer(result, *engine, engine->LIAF_FloattoLong(power).value_or(0));
}

namespace {

/// The integer that a text begins with, after blanks; 0 for none.
std::int32_t leadingInteger(const tagnode* string) {
  WideView digits = text(string);
  while (!digits.empty() && QChar::isSpace(digits[0])) digits.remove_prefix(1);
  return takeInteger(digits).value_or(0);
}

LispStatus decimal(tagnode** result, CVyLISPImpl& engine, std::int32_t value) {
  char digits[12];
  const char* end = std::to_chars(digits, std::end(digits), value).ptr;
  return answer(result, engine, std::string_view(digits, end));
}

}  // namespace

LispStatus CLispImpl::f_itoa(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return decimal(result, *engine, integer(args));
}

Operand CLispImpl::quick_itoa(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const auto plain = [](Operand value) { return value.isInteger(); };
  return unaryCall(engine, head, record, plain, [&](Operand value) -> Operand {
    tagnode* digits;
    VY_TRY(decimal(&digits, engine, value.integer()));
    return Operand::adopt(digits);
  });
}

LispStatus CLispImpl::f_atoi(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isNil(args)) return answer(result, *engine, 0);
  if (!isString(args)) return LispStatus::InvalidParameter;
  return answer(result, *engine, leadingInteger(args));
}

Operand CLispImpl::quick_atoi(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const auto plain = [](Operand value) { return value.isCell() && isString(value.cell()); };
  return unaryCall(engine, head, record, plain, [&](Operand string) {
    const Chain held(engine, string.cell());
    return Operand(leadingInteger(held));
  });
}

LispStatus CLispImpl::f_atof(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  double value = 0;
  api(*engine).AToF(text(args), value);
  return answer(result, *engine, value);
}
