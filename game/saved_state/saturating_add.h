#pragma once
// Coin balances and level numbers are 32-bit in the saves. Adding to one that is near the
// limit stops at the limit: wrapping would turn a rich player's balance into a debt of two
// billion, saved for good. Every change of a balance or a level number goes through here.
#include <cstdint>
#include <limits>

namespace cb {

constexpr std::int32_t saturatingAdd(std::int32_t value, std::int32_t change) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + change;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace cb
