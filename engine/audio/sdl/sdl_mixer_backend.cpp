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

// The mixer library and the dozen libraries it brings (decoders, synthesisers, sound
// servers) are loaded when sound is opened, not when the game starts: a muted run, a test
// or a headless run never maps them, and a start reaches its first frame without them.
struct MixerLibrary {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  std::string missing;  // empty when every entry point was found
};

template <typename F>
void bind(void* library, const char* name, F& entry, std::string& missing) {
  entry = reinterpret_cast<F>(dlsym(library, name));
  if (!entry && missing.empty()) missing = name;
}

const MixerLibrary& mixer() {
  static const MixerLibrary loaded = [] {
    MixerLibrary m;
    // Kept open for the run, as a linked library would be.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      m.missing = "libSDL2_mixer-2.0.so.0";
      return m;
    }
    bind(library, "Mix_OpenAudio", m.OpenAudio, m.missing);
    bind(library, "Mix_CloseAudio", m.CloseAudio, m.missing);
    bind(library, "Mix_AllocateChannels", m.AllocateChannels, m.missing);
    bind(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, m.missing);
    bind(library, "Mix_FreeChunk", m.FreeChunk, m.missing);
    bind(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, m.missing);
    bind(library, "Mix_HaltChannel", m.HaltChannel, m.missing);
    bind(library, "Mix_Volume", m.Volume, m.missing);
    bind(library, "Mix_Pause", m.Pause, m.missing);
    bind(library, "Mix_Resume", m.Resume, m.missing);
    return m;
  }();
  return loaded;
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
  const MixerLibrary& mix = mixer();
  if (!mix.missing.empty()) {
    Log::warning("sound: the mixer library is not usable (" + mix.missing + " missing); playing silently");
    return nullptr;
  }
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("sound: no audio system (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning(std::string("sound: no audio device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix.AllocateChannels(kMixerChannels);
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  backend->owners_.assign(kMixerChannels, kNoChannel);
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  const MixerLibrary& mix = mixer();
  mix.HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) mix.FreeChunk(chunk);
  mix.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const Clip& clip) {
  auto it = chunks_.find(clip.name);
  if (it != chunks_.end()) return it->second;
  const std::vector<unsigned char> wav = encodeWav(clip);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = rw ? mixer().LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) Log::warning("sound: clip \"" + clip.name + "\" could not be prepared: " + Mix_GetError());
  chunks_[clip.name] = chunk;  // a failure is remembered too, so it is reported once
  return chunk;
}

AudioChannel SdlMixerBackend::play(const Clip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return kNoChannel;
  const MixerLibrary& mix = mixer();
  const int on = mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (on < 0 || on >= static_cast<int>(owners_.size())) return kNoChannel;  // all channels busy
  mix.Volume(on, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (paused_) mix.Pause(on);
  const AudioChannel id = nextChannel_++;
  owners_[static_cast<std::size_t>(on)] = id;
  return id;
}

void SdlMixerBackend::stop(AudioChannel channel) {
  if (channel == kNoChannel) return;
  for (std::size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] != channel) continue;
    owners_[i] = kNoChannel;
    // The mixer reuses channels; the owner table says whether ours is still on this one.
    mixer().HaltChannel(static_cast<int>(i));
    return;
  }
}

void SdlMixerBackend::pauseAll(bool paused) {
  paused_ = paused;
  if (paused) {
    mixer().Pause(-1);
  } else {
    mixer().Resume(-1);
  }
}

}  // namespace cb
