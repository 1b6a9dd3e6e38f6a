#pragma once
// Plays nothing and remembers what it was asked. It has no clock: a channel stays listed
// until it is stopped (AudioSource knows from its own clock when a sound is over).
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace cb {

class SilentAudioBackend : public AudioBackend {
 public:
  struct Channel {
    AudioChannel id = kNoChannel;
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
  };

  AudioChannel play(const Clip& clip, bool loop, float volume) override;
  void stop(AudioChannel channel) override;
  void pauseAll(bool paused) override { paused_ = paused; }

  const std::vector<Channel>& channels() const { return channels_; }
  bool paused() const { return paused_; }

 private:
  std::vector<Channel> channels_;
  AudioChannel next_ = 1;
  bool paused_ = false;
};

}  // namespace cb
