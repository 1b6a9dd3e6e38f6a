#include "engine/audio/audio.h"

#include <utility>

#include "engine/audio/silent_audio_backend.h"
#include "engine/platform/real_clock.h"

namespace cb {
namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  RealClock clock;
  std::uint64_t generation = 1;
};

AudioState& state() {
  static AudioState s;
  return s;
}

}  // namespace

void Audio::setPaused(bool paused) {
  AudioState& s = state();
  if (s.clock.held() == paused) return;
  s.clock.setHeld(paused);
  s.backend->pauseAll(paused);
}

bool Audio::paused() { return state().clock.held(); }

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
  ++s.generation;
}

}  // namespace cb
