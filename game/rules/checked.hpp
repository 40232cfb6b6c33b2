// 32-bit sums whose overflowing additions are skipped: the total keeps its
// value, as the round's failure rule wants.
#pragma once

#include <cstdint>
#include <limits>

namespace game::rules {

// Adds addend to sum when the result fits 32 bits; returns false and leaves
// sum alone otherwise.
constexpr bool checkedAdd(std::int32_t& sum, std::int64_t addend) {
  const std::int64_t result = static_cast<std::int64_t>(sum) + addend;
  if (result < std::numeric_limits<std::int32_t>::min() ||
      result > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  sum = static_cast<std::int32_t>(result);
  return true;
}

}  // namespace game::rules
