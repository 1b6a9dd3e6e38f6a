#pragma once
// A sound on an object: one named clip, played from its start on Play(). A sound that does
// not loop is over once its clip's length of real time has passed while output was not
// paused; the game's time scale does not stretch it. Like a speaker that is switched off,
// a source on a hidden object or a disabled source does not play, and stops when hidden.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"
#include "engine/core/widget_state.h"

namespace cb {

class AudioSource : public ComponentOf<AudioSource>, public WidgetState {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  std::string clip;  // a name from the clip library
  bool loop = false;
  float volume = 1.0f;  // 0 to 1
  bool playOnAwake = false;

  AudioSource() = default;
  // A copy has the settings, not the playback.
  AudioSource(const AudioSource& other);

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip (wrapping for a loop); 0 when not playing.
  double position() const;
  // How many times Play() started the sound, so tests can count ticks and hits.
  int playCount() const { return playCount_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  std::optional<bool> widgetPlaying() const override { return isPlaying(); }

  static void describe(TypeBuilder<AudioSource>& t);

 private:
  void release();

  bool playing_ = false;
  AudioChannel channel_ = kNoChannel;
  double startedAt_ = 0.0;
  double length_ = 0.0;
  std::uint64_t generation_ = 0;
  int playCount_ = 0;
  std::string warnedClip_;  // a missing clip is reported once per source, not every Play
};

}  // namespace cb
