/*
 * Advances a 64-bit state by a fixed step per draw and mixes it into the output, so the state
 * alone decides what follows.
 */
#include "engine/core/random.h"

namespace cb {

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  state_ = seed;
}

// splitmix64: small, fast and good enough for gameplay choices.
std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the difference of two ints can overflow int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  // With a span of 10, the top six 64-bit values are redrawn.
  std::uint64_t r = next();
  while (r >= limit) r = next();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

float Random::rangeFloat(float min, float max) {
  // The top 53 bits over 2^53 give a unit below 1.
  const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace cb
