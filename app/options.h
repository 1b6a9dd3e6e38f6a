#pragma once
// Command line of the citybrawl executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cb {

inline constexpr double kDefaultFrameTime = 1.0 / 60.0;
inline constexpr double kDefaultSeconds = 5.0;  // a headless run's length without --frames or --seconds

struct Options {
  bool headless = false;
  bool help = false;
  bool verbose = false;
  bool mute = false;  // no sound output
  bool gles = false;  // window: an OpenGL ES 3.0 context, as on phones, instead of GL 3.3 core
  bool autopilot = false;  // the autopilot plays the hero through the player's input
  int level = 1;
  bool levelChosen = false;  // --level was given: the window opens in that level
  std::optional<std::string> scene;  // --scene: the scene to start in, by name
  std::optional<int> hero;  // unset: keep the saved "SelectedPlayer"
  // Unset: headless runs use 1 (repeatable), the window seeds from the clock.
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  double dt = kDefaultFrameTime;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::string> record;  // headless: write the run's input and checkpoints here
  std::optional<std::string> replay;  // headless: play a recording back and check its checkpoints
  double jitter = 0.0;  // headless: each frame's time varies by up to this share of --dt, as on a phone
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  std::optional<std::string> adsMode;  // interactive, none, complete or skip
  std::optional<std::string> screenshot;
  int windowWidth = 1280;  // --window WxH: the window's size (720x1280 is a portrait phone)
  int windowHeight = 720;  // desktop: a PNG written after the frames
  double warmup = 0.0;  // desktop: seconds of game time played before the first drawn frame
  // Problems met while reading the command line; each already has its fallback applied.
  std::vector<std::string> warnings;
};

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 40;

Options parseOptions(int argc, const char* const* argv);
std::string usageText();

}  // namespace cb
