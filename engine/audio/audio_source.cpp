#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace cb {
namespace {

std::string where(const Component& c) {
  const GameObject* o = c.object().get();
  return o ? " on " + o->path() : std::string();
}

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      WidgetState(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {}

void AudioSource::release() {
  if (channel_ != kNoChannel) Audio::of(engine()).backend().stop(channel_);
  channel_ = kNoChannel;
  playing_ = false;
}

void AudioSource::Play() {
  release();
  if (!isActiveAndEnabled()) {
    log().warning("AudioSource: \"" + clip + "\" not played: the source is disabled or hidden" + where(*this));
    return;
  }
  const Clip* found = Audio::clips().find(clip);
  if (!found) {
    if (warnedClip_ != clip || clip.empty()) {
      log().warning("AudioSource: no clip named \"" + clip + "\"" + where(*this));
      warnedClip_ = clip;
    }
    return;
  }
  Audio& audio = Audio::of(engine());
  channel_ = audio.backend().play(*found, loop, std::clamp(volume, 0.0f, 1.0f) * (loop ? audio.musicVolume() : audio.effectsVolume()));
  playing_ = true;
  startedAt_ = audio.playbackSeconds();
  length_ = found->seconds();
  generation_ = audio.generation();
  ++playCount_;
}

void AudioSource::Stop() { release(); }

bool AudioSource::isPlaying() const {
  Audio& audio = Audio::of(engine());
  if (!playing_ || generation_ != audio.generation()) return false;
  if (loop) return true;
  return audio.playbackSeconds() - startedAt_ < length_;
}

double AudioSource::position() const {
  if (!isPlaying()) return 0.0;
  const double elapsed = Audio::of(engine()).playbackSeconds() - startedAt_;
  return loop && length_ > 0.0 ? std::fmod(elapsed, length_) : elapsed;
}

void AudioSource::onEnable() {
  if (playOnAwake) Play();
}

void AudioSource::onDisable() { release(); }

void AudioSource::onDestroy() { release(); }

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .getter("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume);
}

}  // namespace cb
