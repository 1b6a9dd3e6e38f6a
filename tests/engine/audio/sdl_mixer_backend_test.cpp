// The mixer backend on SDL's dummy driver: real SDL_mixer calls, no sound card needed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "engine/core/log.h"

namespace cb::test {
namespace {

TEST(SdlMixerBackend, WavHeaderDescribesTheClip) {
  Clip clip;
  clip.name = "two";
  clip.samples = {1.0f, -1.0f, 2.0f};
  const auto wav = encodeWav(clip);
  ASSERT_EQ(wav.size(), 44u + 6u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
  EXPECT_EQ(wav[40], 6);                          // data bytes
  EXPECT_EQ(wav[44] | (wav[45] << 8), 32767);     // full scale
  EXPECT_EQ(wav[48] | (wav[49] << 8), 32767);     // out of range is clamped, not wrapped
}

TEST(SdlMixerBackend, PlaysStopsAndPausesOnTheDummyDevice) {
  Log::setEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = SdlMixerBackend::open();
  if (!backend) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
  const Clip* tick = ClipLibrary::builtIn().find("clock_tick");
  const Clip* music = ClipLibrary::builtIn().find("gameplay_music");
  ASSERT_NE(tick, nullptr);
  ASSERT_NE(music, nullptr);
  const AudioChannel a = backend->play(*tick, false, 1.0f);
  const AudioChannel b = backend->play(*music, true, 0.5f);
  EXPECT_NE(a, kNoChannel);
  EXPECT_NE(b, kNoChannel);
  EXPECT_NE(a, b);
  backend->pauseAll(true);
  backend->stop(a);
  backend->stop(a);  // twice is harmless
  backend->pauseAll(false);
  backend->stop(kNoChannel);
  backend.reset();
  unsetenv("SDL_AUDIODRIVER");
}

// Opening ALSA where it finds no card: ALSA's own complaints stay off the terminal (stderr
// is caught in a file for the open), whether the open then works or plays silently.
TEST(SdlMixerBackend, AlsaKeepsItsOwnLinesOffTheTerminal) {
  Log::setEcho(false);
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  std::FILE* caught = std::tmpfile();
  ASSERT_NE(caught, nullptr);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(caught), STDERR_FILENO);
  auto backend = SdlMixerBackend::open();
  backend.reset();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  unsetenv("SDL_AUDIODRIVER");
  std::rewind(caught);
  std::string text;
  for (int c = std::fgetc(caught); c != EOF; c = std::fgetc(caught)) text += static_cast<char>(c);
  std::fclose(caught);
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

}  // namespace
}  // namespace cb::test
