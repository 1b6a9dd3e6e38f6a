#pragma once
// Makes clips from small recipes instead of recorded files: each clip is a few layers of a
// waveform sweeping between two pitches under an attack/decay envelope.
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace cb {

enum class Wave { Sine, Square, Triangle, Noise };

struct ToneLayer {
  Wave wave = Wave::Sine;
  double startAt = 0.0;   // seconds into the clip
  double length = 0.1;    // seconds
  double fromHz = 440.0;  // pitch at the start, sliding to toHz by the end
  double toHz = 440.0;
  double attack = 0.005;  // seconds to full level
  double decay = 8.0;     // how fast it fades after the attack (1/s); 0 holds level
  double gain = 0.5;
};

struct ClipRecipe {
  std::string name;
  double length = 0.0;  // the clip's whole length; layers past it are cut
  std::vector<ToneLayer> layers;
};

// Layers are summed and the result is kept within [-1, 1]. Noise is seeded from the clip's
// name, so every run makes the same samples.
Clip synthesize(const ClipRecipe& recipe, int sampleRate = kClipSampleRate);

}  // namespace cb
