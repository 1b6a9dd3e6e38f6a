#pragma once
// A sound the game can play: mono float samples in [-1, 1].
#include <string>
#include <vector>

namespace cb {

inline constexpr int kClipSampleRate = 22050;

struct Clip {
  std::string name;
  int sampleRate = kClipSampleRate;
  std::vector<float> samples;

  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace cb
