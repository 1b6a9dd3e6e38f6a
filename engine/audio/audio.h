#pragma once
// One engine's sound output as a whole: its pause, its volumes and the backend its sounds go
// to. Each engine has its own (Audio::of), so pausing one game never silences another.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/platform/real_clock.h"

namespace cb {

class Engine;

class Audio {
 public:
  explicit Audio(Engine& engine);
  static Audio& of(Engine& engine);

  // Pausing freezes every sound where it is: playback positions stop moving and a sound
  // that was playing still counts as playing. Sounds started while paused wait at their start.
  void setPaused(bool paused);
  bool paused() const { return paused_; }  // the pause the game set, whatever holds the output besides
  // Silences the output for something over the game (an advert) without touching the
  // game's own pause: the output plays again on release only if the game has not paused it.
  void setHeld(bool held);
  bool held() const { return held_; }

  // Null restores the silent backend. Sounds started on the old backend are forgotten.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The built-in clips: made once, never changed, shared by every engine.
  static const ClipLibrary& clips() { return ClipLibrary::builtIn(); }

  // Real (unscaled) seconds during which output was not paused; what playback positions
  // are measured in.
  double playbackSeconds() { return clock_.now(); }
  // Moves on at every backend change; a sound started before then is over.
  std::uint64_t generation() const { return generation_; }

  // The player's volumes, 0 to 1: looping sounds count as music, the rest as effects. They
  // apply to sounds started from then on.
  void setVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

 private:
  void applyPause();

  std::unique_ptr<AudioBackend> backend_;
  RealClock clock_;
  std::uint64_t generation_ = 1;
  bool paused_ = false;  // by the game
  bool held_ = false;    // by something over the game
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace cb
