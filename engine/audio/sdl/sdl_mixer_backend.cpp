#include "engine/audio/sdl/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/clip.h"
#include "engine/core/log.h"

namespace cb {
namespace {

constexpr int kMixerChannels = 32;

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void putTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// ALSA prints its own lines to stderr when there is no sound card ("cannot find card '0'"),
// on top of the one line we log about playing silently. SDL loads libasound itself, so we
// reach the same copy through dlopen rather than link against it, and give it a handler
// that drops them: SDL's mixing thread may report through it too, and the log is not
// shared between threads. Where there is no libasound there is nothing to quiet.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  static const bool done = [] {
    // Kept open for the run: the handler must stay with the library SDL uses.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return true;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&dropAlsaMessage);
    return true;
  }();
  (void)done;
}

}  // namespace

std::vector<unsigned char> encodeWav(const Clip& clip) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(clip.sampleRate));
  put32(out, static_cast<std::uint32_t>(clip.sampleRate * 2));
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : clip.samples) {
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
  }
  return out;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("sound: no audio system (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning(std::string("sound: no audio device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kMixerChannels);
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  backend->owners_.assign(kMixerChannels, kNoChannel);
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const Clip& clip) {
  auto it = chunks_.find(clip.name);
  if (it != chunks_.end()) return it->second;
  const std::vector<unsigned char> wav = encodeWav(clip);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) Log::warning("sound: clip \"" + clip.name + "\" could not be prepared: " + Mix_GetError());
  chunks_[clip.name] = chunk;  // a failure is remembered too, so it is reported once
  return chunk;
}

AudioChannel SdlMixerBackend::play(const Clip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return kNoChannel;
  const int mixer = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (mixer < 0 || mixer >= static_cast<int>(owners_.size())) return kNoChannel;  // all channels busy
  Mix_Volume(mixer, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (paused_) Mix_Pause(mixer);
  const AudioChannel id = nextChannel_++;
  owners_[static_cast<std::size_t>(mixer)] = id;
  return id;
}

void SdlMixerBackend::stop(AudioChannel channel) {
  if (channel == kNoChannel) return;
  for (std::size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] != channel) continue;
    owners_[i] = kNoChannel;
    // The mixer reuses channels; the owner table says whether ours is still on this one.
    Mix_HaltChannel(static_cast<int>(i));
    return;
  }
}

void SdlMixerBackend::pauseAll(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace cb
