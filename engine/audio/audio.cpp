#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/internal/silent_audio_backend.h"
#include "engine/runtime/engine.h"

namespace cb {

Audio::Audio(Engine& engine) : backend_(std::make_unique<SilentAudioBackend>()), clock_(engine.time()) {}

Audio& Audio::of(Engine& engine) { return engine.service<Audio>(); }

// The output is silent while either the game paused it or something holds it.
void Audio::applyPause() {
  const bool silent = paused_ || held_;
  if (clock_.held() == silent) return;
  clock_.setHeld(silent);
  backend_->pauseAll(silent);
}

void Audio::setPaused(bool paused) {
  paused_ = paused;
  applyPause();
}

void Audio::setHeld(bool held) {
  held_ = held;
  applyPause();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  if (clock_.held()) backend_->pauseAll(true);
  ++generation_;
}

void Audio::setVolumes(float music, float effects) {
  musicVolume_ = std::clamp(std::isfinite(music) ? music : 1.0f, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(std::isfinite(effects) ? effects : 1.0f, 0.0f, 1.0f);
}

}  // namespace cb
