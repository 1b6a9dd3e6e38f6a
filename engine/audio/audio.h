#pragma once
// The game's sound output as a whole: one global pause and the backend sounds go to.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"

namespace cb {

class Audio {
 public:
  // Pausing freezes every sound where it is: playback positions stop moving and a sound
  // that was playing still counts as playing. Sounds started while paused wait at their start.
  static void setPaused(bool paused);
  static bool paused();  // the pause the game set, whatever holds the output besides
  // Silences the output for something over the game (an advert) without touching the
  // game's own pause: the output plays again on release only if the game has not paused it.
  static void setHeld(bool held);
  static bool held();

  // Null restores the silent backend. Sounds started on the old backend are forgotten.
  static void setBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();
  static const ClipLibrary& clips() { return ClipLibrary::builtIn(); }

  // Real (unscaled) seconds during which output was not paused; what playback positions
  // are measured in.
  static double playbackSeconds();
  // Moves on at every backend change and reset; a sound started before then is over.
  static std::uint64_t generation();

  // The player's volumes, 0 to 1: looping sounds count as music, the rest as effects. They
  // apply to sounds started from then on.
  static void setVolumes(float music, float effects);
  static float musicVolume();
  static float effectsVolume();

  // Silent backend, not paused, every sound over. For tests and a new run.
  static void reset();
};

}  // namespace cb
