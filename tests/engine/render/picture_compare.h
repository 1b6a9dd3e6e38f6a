#pragma once
// Comparing two pictures of the same screen within a tolerance: software GL on two context
// kinds, or today's picture against the one kept in tests/goldens, may differ by a rounding
// here and there, but not by a moved button, a lost figure or another colour of sky.
#include <cstdint>
#include <string>

#include "engine/render/renderer.h"

namespace cb::test {

// A picture shrunk by `factor` in each direction, each pixel the mean of its block: small
// enough to keep in the repository, and a stray edge pixel is averaged away.
Pixels shrink(const Pixels& p, int factor);

struct PictureDifference {
  bool sameSize = false;
  std::size_t pixels = 0;        // pixels compared
  std::size_t differing = 0;     // pixels with a channel off by more than the tolerance
  double meanChannelError = 0.0; // mean absolute difference over every colour channel, 0-255
  int worstX = -1;               // where the largest difference is, top row 0
  int worstY = -1;
  int worst = 0;
  // Within tolerance: at most `share` of the pixels differ by more than `channelTolerance`
  // in any channel, and the mean error stays under `meanTolerance`.
  bool within(double share, double meanTolerance) const {
    return sameSize && static_cast<double>(differing) <= share * static_cast<double>(pixels) &&
           meanChannelError <= meanTolerance;
  }
  std::string describe() const;
};

PictureDifference compare(const Pixels& a, const Pixels& b, int channelTolerance);

// A picture of where two differ: grey where they agree, red where they differ.
Pixels differenceImage(const Pixels& a, const Pixels& b, int channelTolerance);

Pixels readPngFile(const std::string& path);

}  // namespace cb::test
