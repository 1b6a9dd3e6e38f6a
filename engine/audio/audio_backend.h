#pragma once
// Where sound actually goes. The silent backend (the default, and all headless runs have)
// only keeps state; a mixer backend implements the same three calls.
#include <cstdint>

#include "engine/audio/clip.h"

namespace cb {

// Channels are never reused, so stopping one that already ended is always harmless.
using AudioChannel = std::int64_t;
inline constexpr AudioChannel kNoChannel = -1;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from its beginning. A channel started while output is paused starts
  // paused. kNoChannel when the sound cannot be played.
  virtual AudioChannel play(const Clip& clip, bool loop, float volume) = 0;
  // An unknown or finished channel: nothing happens.
  virtual void stop(AudioChannel channel) = 0;
  // Freezes (or resumes) every channel where it is.
  virtual void pauseAll(bool paused) = 0;
};

}  // namespace cb
