/*
 * Keeps a list of channels: play appends an entry under a fresh id, and stop erases it, ignoring
 * ids not listed.
 */
#include "engine/audio/internal/silent_audio_backend.h"

#include <algorithm>

namespace cb {

AudioChannel SilentAudioBackend::play(const Clip& clip, bool loop, float volume) {
  const AudioChannel id = next_++;
  channels_.push_back({id, clip.name, loop, volume});
  return id;
}

void SilentAudioBackend::stop(AudioChannel channel) {
  std::erase_if(channels_, [&](const Channel& c) { return c.id == channel; });
}

}  // namespace cb
