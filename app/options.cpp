/*
 * Turns the command line into an Options value and supplies the help text. The arguments are read
 * once from left to right, so a repeated option overrides the earlier one, and a bad value adds a
 * warning instead of stopping the program. The warnings are collected for the caller to print. The
 * length of the run is checked after the loop, because it depends on options that may come in any
 * order.
 */
#include "app/options.h"

#include <charconv>
#include <sstream>
#include <string_view>

#include "app/level_commands.h"
#include "engine/platform/ad_mode.h"
#include "engine/scripting/ads_commands.h"
#include "engine/scripting/autopilot_commands.h"
#include "engine/scripting/script_runner.h"
#include "engine/scripting/ui_commands.h"
#include "game/scenes/gameplay_scene.h"

namespace cb {
namespace {

// Accepts the text only if all of it is one number that fits T. "12" gives 12, while "12x", " 12",
// "+12", an empty text or a value too large for T gives nothing.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character it cannot use, so the end pointer must be
  // compared as well as the error code.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
  Options o;
  auto warn = [&o](std::string text) { o.warnings.push_back(std::move(text)); };
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option. When it is missing, i stays put and the following option is handled normally. Only a
    // double dash marks an option here: "--script -" gets its "-", and "--seconds -1" reaches the
    // range check and its warning.
    auto value = [&]() -> std::optional<std::string_view> {
      // "--script --headless" names no script: the next option is not taken as the value.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        warn(std::string(arg) + " needs a value; ignored");
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--mute") {
      o.mute = true;
    } else if (arg == "--gles") {
      o.gles = true;
    } else if (arg == "--autopilot") {
      o.autopilot = true;
    } else if (arg == "--level") {
      if (auto v = value()) {
        auto n = parseNumber<int>(*v);
        if (!n || *n < kFirstLevel || *n > kLastLevel) {
          warn("--level " + std::string(*v) + " is not a level (1 to 40); playing level 1");
          o.level = kFirstLevel;
        } else {
          o.level = *n;
        }
        // Set for a bad number too, since the warning has promised level 1: without this flag,
        // GameBoot::startScene would open a player's window on the splash. With no value at all it
        // stays unset.
        o.levelChosen = true;
      }
    } else if (arg == "--window") {
      if (auto v = value()) {
        // Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves
        // "720x2", which is not a number.
        const std::size_t x = v->find('x');
        auto w = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v->substr(0, x));
        // The test for a missing x matters here: npos + 1 wraps to 0, so substr would return the
        // whole text as the height.
        auto h = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v->substr(x + 1));
        if (w && h && *w >= 160 && *h >= 160 && *w <= 7680 && *h <= 7680) {
          o.windowWidth = *w;
          o.windowHeight = *h;
        } else {
          warn("--window " + std::string(*v) + " is not a window size (WxH, 160 to 7680 each); using 1280x720");
        }
      }
    } else if (arg == "--scene") {
      if (auto v = value()) o.scene = std::string(*v);
    } else if (arg == "--hero") {
      if (auto v = value()) {
        auto n = parseNumber<int>(*v);
        if (!n || *n < 0 || *n >= kHeroCount) {
          warn("--hero " + std::string(*v) + " is not a hero (0 to " + std::to_string(kHeroCount - 1) +
               "); using hero 0");
          // Stored rather than left unset, because an unset hero means the saved choice, which
          // need not be hero 0.
          o.hero = 0;
        } else {
          o.hero = *n;
        }
      }
    } else if (arg == "--seed") {
      if (auto v = value()) {
        // The type is unsigned, so "-1" is refused, as is "1.5".
        if (auto n = parseNumber<std::uint64_t>(*v)) {
          o.seed = *n;
        } else {
          warn("--seed " + std::string(*v) + " is not a whole number; ignored");
        }
      }
    } else if (arg == "--frames") {
      if (auto v = value()) {
        auto n = parseNumber<std::int64_t>(*v);
        // Zero is a valid count: a headless run then stops after its set-up frame. Giving any
        // count also keeps a headless autopilot run from playing the level to its end.
        if (n && *n >= 0) {
          o.frames = *n;
        } else {
          warn("--frames " + std::string(*v) + " is not a frame count; ignored");
        }
      }
    } else if (arg == "--seconds") {
      if (auto v = value()) {
        auto n = parseNumber<double>(*v);
        // "nan" fails this comparison and is refused. "inf" passes, and the check after the loop
        // deals with it when the length comes from the seconds.
        if (n && *n >= 0.0) {
          o.seconds = *n;
        } else {
          warn("--seconds " + std::string(*v) + " is not a duration; ignored");
        }
      }
    } else if (arg == "--dt") {
      if (auto v = value()) {
        auto n = parseNumber<double>(*v);
        // Zero must be refused because the length of a run is divided by this value.
        if (n && *n > 0.0 && *n <= 0.25) {
          o.dt = *n;
        } else {
          warn("--dt " + std::string(*v) + " is not a frame time (above 0, at most 0.25 s); using 1/60 s");
        }
      }
    } else if (arg == "--script") {
      if (auto v = value()) o.script = std::string(*v);
    } else if (arg == "--record") {
      if (auto v = value()) o.record = std::string(*v);
    } else if (arg == "--replay") {
      if (auto v = value()) o.replay = std::string(*v);
    } else if (arg == "--jitter") {
      if (auto v = value()) {
        auto n = parseNumber<double>(*v);
        // The cap keeps the shortest frame at half of --dt, so a frame time cannot reach zero or
        // turn negative.
        if (n && *n >= 0.0 && *n <= 0.5) {
          o.jitter = *n;
        } else {
          warn("--jitter " + std::string(*v) + " is not a share of the frame time (0 to 0.5); ignored");
        }
      }
    } else if (arg == "--data-dir") {
      if (auto v = value()) o.dataDir = std::string(*v);
    } else if (arg == "--ads") {
      if (auto v = value()) {
        // Only a name that adModeFromName knows may be stored: GameBoot looks it up again and uses
        // the result without testing it.
        if (adModeFromName(*v)) {
          o.adsMode = std::string(*v);
        } else {
          warn("--ads " + std::string(*v) + " is not an advert mode (" + adModeNames() + "); using the setting");
        }
      }
    } else if (arg == "--screenshot") {
      if (auto v = value()) o.screenshot = std::string(*v);
    } else if (arg == "--warmup") {
      if (auto v = value()) {
        auto n = parseNumber<double>(*v);
        // The fields are written only after the value has passed its range, so a refused one
        // leaves the warm-up as it was.
        if (n && *n >= 0.0 && *n <= 3600.0) {
          o.warmup = *n;
        } else {
          warn("--warmup " + std::string(*v) + " is not a duration (0 to 3600 s); ignored");
        }
      }
    } else if (arg == "--assets") {
      if (auto v = value()) o.assetsDir = std::string(*v);
    } else {
      // Stray words end up here too: an unknown option followed by a value gives two warnings, one
      // for each.
      warn("unknown option " + std::string(arg) + " ignored (see --help)");
    }
  }
  // A duration becomes a count of frames in 64 bits: 1e300 s, or 5 s of 1e-300 s frames,
  // cannot be counted, so the run falls back to its default length and frame time.
  constexpr double kFrameCountLimit = 9.2e18;
  // Written as "not less than" so that an infinite or NaN quotient is caught as well. With
  // --frames no division takes place later, so the check is skipped.
  if (!o.frames && !(o.seconds.value_or(kDefaultSeconds) / o.dt < kFrameCountLimit)) {
    // A stream prints 1e+300 in short form, where std::to_string would write out some 300 digits
    // and show 1e-300 as 0.000000.
    std::ostringstream asked;
    asked << "--seconds " << o.seconds.value_or(kDefaultSeconds) << " at a frame time of " << o.dt << " s";
    warn(asked.str() + " is more frames than a run can count; running 5 s at 1/60 s");
    // Either value alone can cause the excess, so both go back to their defaults: 5 s at 1/60 s is
    // 300 frames.
    o.seconds.reset();
    o.dt = kDefaultFrameTime;
  }
  return o;
}

// The option lines are plain text, so a range or default changed in parseOptions must be changed
// here by hand. The script commands' lines come from the functions that belong to each group of
// commands and are joined on at the end.
std::string usageText() {
  return "Usage: citybrawl [options]\n"
         "  --headless          run without a window (also what happens when there is no display)\n"
         "  --level N           level to load, 1 to 40 (default 1); the window opens in it\n"
         "  --scene NAME        start in this scene (SplashScene, MenuScene, Gameplay, LoadingScene,\n"
         "                      HomeScene, MainMenu, ConsentScene); the window's default is the\n"
         "                      splash, a headless run's the level\n"
         "  --hero K            hero to play, 0 to 5 (default: the saved choice)\n"
         "  --seed S            seed of the random source (default: 1 headless, the clock in the window)\n"
         "  --frames F          frames to run after set-up (the window closes after them)\n"
         "  --seconds T         seconds of frames to run after set-up (default 5)\n"
         "  --dt DT             fixed frame time in seconds (default 1/60)\n"
         "  --script FILE       run a scenario script (JSON lines; - reads standard input);\n"
         "                      no level is loaded first: the script loads what it needs.\n"
         "                      Scripts run headless only, with or without a display\n"
         "  --record FILE       headless: write the stick and buttons of every frame (the autopilot's\n"
         "                      with --autopilot) and the world's hash every 60 frames to FILE\n"
         "  --replay FILE       headless: play FILE's input back with its seed, level, hero and frame\n"
         "                      time; exits non-zero unless every checkpoint gives its hash\n"
         "  --jitter J          headless: each frame's time is --dt times 1 +/- up to J (0 to 0.5),\n"
         "                      seeded; a recording keeps every frame's time\n"
         "  --data-dir DIR      keep saves in DIR (default: the user's data folder for the window,\n"
         "                      memory for headless runs)\n"
         "  --screenshot FILE   window: draw the frames (--frames, default 60), write FILE as PNG, exit\n"
         "  --window WxH        window size in pixels (default 1280x720; 720x1280 is a portrait phone)\n"
         "  --warmup T          window: play T seconds of game time before the first drawn frame\n"
         "  --assets DIR        data files folder (default: the build's assets/)\n"
         "  --ads MODE          adverts: interactive, none, complete (videos play to the end) or\n"
         "                      skip (videos are closed early); default: the setting\n"
         "  --autopilot         the autopilot plays the hero with the player's stick and buttons;\n"
         "                      headless, the level plays to its end and the outcome is printed\n"
         "  --mute              window: no sound output\n"
         "  --gles              window: draw on an OpenGL ES 3.0 context (the phones' API)\n"
         "  --verbose           echo every developer log line to standard error\n"
         "  --help              this text\n\n" +
         ScriptRunner::usage() + advertisingCommandsUsage() + interfaceCommandsUsage() + autopilotCommandsUsage() +
         levelCommandsUsage();
}

}  // namespace cb
