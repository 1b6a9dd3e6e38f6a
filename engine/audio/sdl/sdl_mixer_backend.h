#pragma once
// Real sound output through SDL2_mixer: the synthesised clips are handed to the mixer as
// in-memory WAV data, converted once to the device's format and kept for the run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace cb {

class SdlMixerBackend final : public AudioBackend {
 public:
  // Null (after one log line) when no audio device can be opened; the caller keeps the
  // silent backend then, so a machine without a sound card still runs.
  static std::unique_ptr<SdlMixerBackend> open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  AudioChannel play(const Clip& clip, bool loop, float volume) override;
  void stop(AudioChannel channel) override;
  void pauseAll(bool paused) override;

 private:
  SdlMixerBackend() = default;
  Mix_Chunk* chunkFor(const Clip& clip);

  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<AudioChannel> owners_;  // our channel id playing on each mixer channel
  AudioChannel nextChannel_ = 1;
  bool paused_ = false;
};

// Little-endian 16-bit mono WAV of a clip, what the mixer loads from memory.
std::vector<unsigned char> encodeWav(const Clip& clip);

}  // namespace cb
