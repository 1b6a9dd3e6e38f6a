#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include <utility>

#include "engine/audio/silent_audio_backend.h"
#include "engine/platform/real_clock.h"

namespace cb {
namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  RealClock clock;
  std::uint64_t generation = 1;
  bool paused = false;  // by the game
  bool held = false;    // by something over the game
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
};

AudioState& state() {
  static AudioState s;
  return s;
}

// The output is silent while either the game paused it or something holds it.
void applyPause(AudioState& s) {
  const bool silent = s.paused || s.held;
  if (s.clock.held() == silent) return;
  s.clock.setHeld(silent);
  s.backend->pauseAll(silent);
}

}  // namespace

void Audio::setPaused(bool paused) {
  AudioState& s = state();
  s.paused = paused;
  applyPause(s);
}

bool Audio::paused() { return state().paused; }

void Audio::setHeld(bool held) {
  AudioState& s = state();
  s.held = held;
  applyPause(s);
}

bool Audio::held() { return state().held; }

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = state();
  s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  if (s.clock.held()) s.backend->pauseAll(true);
  ++s.generation;
}

AudioBackend& Audio::backend() { return *state().backend; }

double Audio::playbackSeconds() { return state().clock.now(); }

std::uint64_t Audio::generation() { return state().generation; }

void Audio::reset() {
  AudioState& s = state();
  s.backend = std::make_unique<SilentAudioBackend>();
  s.clock = RealClock();
  s.paused = false;
  s.held = false;
  ++s.generation;
  s.musicVolume = 1.0f;
  s.effectsVolume = 1.0f;
}

void Audio::setVolumes(float music, float effects) {
  AudioState& s = state();
  s.musicVolume = std::clamp(std::isfinite(music) ? music : 1.0f, 0.0f, 1.0f);
  s.effectsVolume = std::clamp(std::isfinite(effects) ? effects : 1.0f, 0.0f, 1.0f);
}

float Audio::musicVolume() { return state().musicVolume; }
float Audio::effectsVolume() { return state().effectsVolume; }

}  // namespace cb
