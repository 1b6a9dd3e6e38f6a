#pragma once
// The one random source of the game. A seeded 64-bit generator whose range mapping is our
// own, so a seed gives the same numbers on every compiler and platform.
#include <cstdint>

namespace cb {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  // Where the sequence has got to: two sources with equal states draw the same numbers.
  std::uint64_t state() const { return state_; }
  std::uint64_t next();
  // Uniform integer in [minInclusive, maxExclusive); an empty range gives minInclusive.
  int range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  float rangeFloat(float min, float max);

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_ = 0;
};

}  // namespace cb
