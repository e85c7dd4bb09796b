// Group codes: the keys of the association lists that describe drawing objects.
#pragma once

#include <cstdint>

namespace GroupCode {

enum : std::int16_t {
  Operator = -4,  // in selection filters
  ExtendedData = -3,
  EntityReference = -2,
  EntityName = -1,
  Type = 0,
  Application = 1001,  // opens one application's part of the extended data
};

}  // namespace GroupCode
