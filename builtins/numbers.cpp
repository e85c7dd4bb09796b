// Arithmetic, bit operations, the mathematical functions, and numbers as text.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <numbers>
#include <numeric>

#include "builtins/builtin.h"
#include "engine/number_syntax.h"

namespace {

// An operation is written once for both kinds of number. Integers come to it widened, and its
// result wraps back to 32 bits, so no integer operation can overflow or trap.

struct Quotient {
  auto operator()(auto a, auto b) const { return a / b; }
};

struct Remainder {
  std::int64_t operator()(std::int64_t a, std::int64_t b) const { return a % b; }
  double operator()(double a, double b) const { return std::fmod(a, b); }
};

template <class Operation>
constexpr bool kDivides = std::same_as<Operation, Quotient> || std::same_as<Operation, Remainder>;

/// Combines the arguments from the left: as integers up to the first real, as reals from there.
template <class Operation>
LispStatus fold(tagnode** result, const tagnode* args, CVyLISPImpl& engine, Operation operation) {
  std::int32_t whole = integerOr(args, 0);
  const tagnode* next = args ? args->cdr : nullptr;
  for (; isInt(args) && isInt(next); next = next->cdr) {
    if (kDivides<Operation> && integer(next) == 0) return LispStatus::DivisionByZero;
    whole = std::int32_t(operation(std::int64_t{whole}, std::int64_t{integer(next)}));
  }
  if (!isReal(args) && !next) return answer(result, engine, whole);

  double real = isReal(args) ? number(args) : whole;
  for (; next; next = next->cdr) {
    if (kDivides<Operation> && number(next) == 0) return LispStatus::DivisionByZero;
    real = operation(real, number(next));
  }
  return answer(result, engine, real);
}

/// Applies an operation to one number, which keeps its kind.
LispStatus map(tagnode** result, const tagnode* value, CVyLISPImpl& engine, auto operation) {
  if (isReal(value)) return answer(result, engine, operation(number(value)));
  return answer(result, engine, std::int32_t(operation(std::int64_t{integer(value)})));
}

LispStatus foldBits(tagnode** result, tagnode* args, CVyLISPImpl& engine, auto operation) {
  std::int32_t bits = integerOr(args, 0);
  for (const tagnode* next : chain(args ? args->cdr : nullptr))
    bits = operation(bits, integer(next));
  return answer(result, engine, bits);
}

/// Answers a function of the C library, unless that reports a domain or range error.
LispStatus checked(tagnode** result, const tagnode* x, CVyLISPImpl& engine,
                   double (*function)(double)) {
  errno = 0;
  const double value = function(number(x));
  return errno != 0 ? LispStatus::MathError : answer(result, engine, value);
}

}  // namespace

LispStatus CLispImpl::f_add(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold(result, args, *engine, std::plus());
}

LispStatus CLispImpl::f_sub(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (args && !args->cdr) return map(result, args, *engine, [](auto x) { return 0 - x; });
  return fold(result, args, *engine, std::minus());
}

LispStatus CLispImpl::f_mul(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold(result, args, *engine, std::multiplies());
}

LispStatus CLispImpl::f_div(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold(result, args, *engine, Quotient());
}

LispStatus CLispImpl::f_rem(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold(result, args, *engine, Remainder());
}

LispStatus CLispImpl::f_max(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold(result, args, *engine, [](auto a, auto b) { return b > a ? b : a; });
}

LispStatus CLispImpl::f_min(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return fold(result, args, *engine, [](auto a, auto b) { return b < a ? b : a; });
}

LispStatus CLispImpl::f_1add(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return map(result, args, *engine, [](auto x) { return x + 1; });
}

LispStatus CLispImpl::f_1sub(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return map(result, args, *engine, [](auto x) { return x - 1; });
}

LispStatus CLispImpl::f_abs(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return map(result, args, *engine, [](auto x) { return x < 0 ? -x : x; });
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
  return answer(result, *engine,
                count > 0 ? integer(args) << count % 32 : integer(args) >> -count % 32);
}

LispStatus CLispImpl::f_zerop(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, number(args) == 0);
}

LispStatus CLispImpl::f_minusp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, number(args) < 0);
}

LispStatus CLispImpl::f_vl_nanp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, isReal(args) && std::isnan(number(args)));
}

LispStatus CLispImpl::f_vl_infp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* value = isSymbol(args) ? symbolValue(args->car) : args;
  return answer(result, *engine, isReal(value) && std::isinf(number(value)));
}

LispStatus CLispImpl::f_fix(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const double whole = std::trunc(number(args));
  const std::optional<std::int32_t> small = engine->LIAF_FloattoLong(whole);
  return small ? answer(result, *engine, *small) : answer(result, *engine, whole);
}

LispStatus CLispImpl::f_float(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, number(args));
}

LispStatus CLispImpl::f_sin(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return checked(result, args, *engine, sin);
}

LispStatus CLispImpl::f_cos(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return checked(result, args, *engine, cos);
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

LispStatus CLispImpl::f_itoa(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  char digits[12];
  const char* end = std::to_chars(digits, std::end(digits), integer(args)).ptr;
  return answer(result, *engine, std::string_view(digits, end));
}

LispStatus CLispImpl::f_atoi(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isNil(args)) return answer(result, *engine, 0);
  if (!isString(args)) return LispStatus::InvalidParameter;
  WideView digits = text(args);
  while (!digits.empty() && QChar::isSpace(digits[0])) digits.remove_prefix(1);
  return answer(result, *engine, takeInteger(digits).value_or(0));
}
