#pragma once

#include <cstdint>

/// How an operation ended. Positive values end a run without being errors.
enum class [[nodiscard]] LispStatus : std::int16_t{
    Ok = 0,
#define STATUS(name, value, message) name = value,
#include "engine/statuses.def"
#undef STATUS
};

/// Returns from the enclosing function unless the expression succeeds.
#define VY_TRY(...)                                                                       \
  do {                                                                                    \
    if (const LispStatus status_ = (__VA_ARGS__); status_ != LispStatus::Ok) [[unlikely]] \
      return status_;                                                                     \
  } while (false)

/// The first of two outcomes that is a failure.
constexpr LispStatus firstFailure(LispStatus a, LispStatus b) {
  return a != LispStatus::Ok ? a : b;
}

/// The untranslated text of a status, as it stands in the table.
const char* statusText(LispStatus status);

/// The status that stands for the exception being handled.
LispStatus statusOfException() noexcept;

/// Runs an operation that answers a status, and turns whatever it throws into one.
template <class Operation>
LispStatus guarded(Operation operation) {
  try {
    return operation();
  } catch (...) {
    return statusOfException();
  }
}
