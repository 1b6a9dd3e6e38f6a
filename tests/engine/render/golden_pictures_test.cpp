// The game's screens as a player sees them, drawn by the real renderer offscreen and compared
// with the pictures kept in tests/goldens: a level's start, a fight, the win and the loss
// screens and the menus. And the same frame on the phones' API: OpenGL ES 3.0 draws what
// GL 3.3 core draws. A machine without a GL context skips these with the reason.
//
// A change of look changes these pictures on purpose. Then look at the new ones and keep
// them with one command:  tools/update_goldens.sh
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/desktop_run.h"
#include "app/options.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/png_file.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_system.h"
#include "tests/engine/render/gl_driver_pin.h"
#include "tests/engine/render/picture_compare.h"
#include "tests/engine/render/offscreen_video.h"
#include "tests/scratch_dir.h"

namespace cb::test {
namespace {

// Kept pictures are half the window's size: a fraction of the bytes, and an edge that
// rounds differently between two drivers is averaged with its neighbours.
constexpr int kShrink = 2;
// A channel off by more than this counts the pixel as changed; a look change moves whole
// regions by far more, a rounding by a few steps.
constexpr int kChannelTolerance = 40;
constexpr double kGoldenShare = 0.005;  // at most 0.5 % of the pixels changed
constexpr double kGoldenMean = 2.0;     // and a mean error under 2 of 255

const char* const kRegenerate = "tools/update_goldens.sh";
// A level opens on a shot of the hero and fades to its street: the game's own view is up by then.
constexpr double kOpening = 8.0;

// Mean of every colour channel, 0-255: a picture taken mid-fade is nearly black.
double brightness(const Pixels& p) {
  double sum = 0.0;
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
  return p.rgba.empty() ? 0.0 : sum / static_cast<double>(p.rgba.size() / 4 * 3);
}

std::filesystem::path goldenDir() { return std::filesystem::path(CITYBRAWL_SOURCE_DIR) / "tests" / "goldens"; }

class OffscreenGame : public ::testing::Test {
 public:
  void SetUp() override {
    video_.emplace();
    dataDir_ = makeScratchDir("citybrawl_golden_");
  }
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    video_.reset();
  }

  // A fresh install on a fixed seed, so every run plays, and draws, the same.
  bool open(std::vector<std::string> args, bool gles = false) {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    args.insert(args.begin(), "citybrawl");
    for (const char* a : {"--seed", "1", "--mute", "--data-dir"}) args.emplace_back(a);
    args.push_back(dataDir_.string());
    if (gles) args.emplace_back("--gles");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    options_ = parseOptions(static_cast<int>(argv.size()), argv.data());
    game_ = DesktopGame::open(options_, reason_);
    if (game_) pinLoadedGlDrivers();
    return game_ != nullptr;
  }
  Engine& engine() { return game_->engine(); }
  void play(double seconds) { engine().runSeconds(seconds, options_.dt); }
  // A few drawn frames, so the camera settles where the last one would be.
  Pixels picture() {
    for (int i = 0; i < 3; ++i) {
      game_->drawFrame(1, options_.dt);
      game_->swap();
    }
    game_->drawFrame(1, options_.dt);
    Pixels p = game_->readPixels();
    game_->swap();
    return p;
  }
  bool press(const char* path) {
    GameObject* o = engine().world().findByPath(path).get();
    Button* b = o ? o->getComponent<Button>() : nullptr;
    std::string error;
    if (!b || !b->press(error)) {
      ADD_FAILURE() << "cannot press " << path << " " << error;
      return false;
    }
    engine().frame(options_.dt);
    return true;
  }

  std::optional<OffscreenVideo> video_;
  std::filesystem::path dataDir_;
  Options options_;
  std::string reason_;
  std::unique_ptr<DesktopGame> game_;
};

// Nearest standing enemy to the hero, in metres; infinity with no hero or no enemy.
float nearestEnemy(World& world) {
  GameObject* hero = nullptr;
  for (ObjectRef r : world.findAllWithTag("Player")) {
    if (r.get() && r.get()->activeInHierarchy()) hero = r.get();
  }
  float nearest = std::numeric_limits<float>::infinity();
  if (!hero) return nearest;
  for (ObjectRef r : world.findAllWithTag("Enemy")) {
    GameObject* e = r.get();
    if (e && e->activeInHierarchy()) {
      nearest = std::min(nearest, glm::length(e->transform().position() - hero->transform().position()));
    }
  }
  return nearest;
}

struct Screen {
  const char* name;  // the kept picture is tests/goldens/<name>.png
  std::vector<std::string> args;
  // Brings the game to the screen; false (with a failure) when it cannot get there.
  std::function<bool(OffscreenGame&, Engine&)> reach;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

GameSystem* gameSystem(Engine& e) {
  GameSystem* g = e.world().findComponent<GameSystem>(true);
  if (!g) ADD_FAILURE() << "no GameSystem in the scene";
  return g;
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> list = {
      // Past the level's opening shot and its fades.
      {"level_start", {"--level", "5"}, [](OffscreenGame&, Engine& e) {
         e.runSeconds(kOpening, kDefaultFrameTime);
         return true;
       }},
      // The autopilot walks the hero to level 2's gangsters; the picture is taken once
      // blows are being traded.
      {"fight", {"--level", "2", "--autopilot"}, [](OffscreenGame&, Engine& e) {
         e.runSeconds(kOpening, kDefaultFrameTime);
         for (int i = 0; i < 60 * 40 && nearestEnemy(e.world()) > 2.0f; ++i) e.frame(kDefaultFrameTime);
         if (nearestEnemy(e.world()) > 2.0f) {
           ADD_FAILURE() << "the autopilot never reached an enemy";
           return false;
         }
         e.runSeconds(1.0, kDefaultFrameTime);
         return true;
       }},
      {"level_won", {"--level", "3"}, [](OffscreenGame&, Engine& e) {
         e.runSeconds(kOpening, kDefaultFrameTime);
         GameSystem* g = gameSystem(e);
         if (!g) return false;
         g->LevelComplete();
         e.runSeconds(6.0, kDefaultFrameTime);  // the panel's entrance and the coins counted up
         return true;
       }},
      {"level_lost", {"--level", "3"}, [](OffscreenGame&, Engine& e) {
         e.runSeconds(kOpening, kDefaultFrameTime);
         GameSystem* g = gameSystem(e);
         if (!g) return false;
         g->Failed();  // the countdown's end: the banner, the loading panel, the failed screen
         e.runSeconds(10.0, kDefaultFrameTime);
         return true;
       }},
      {"main_menu", {"--scene", "MenuScene"}, [](OffscreenGame&, Engine& e) {
         e.runSeconds(2.5, kDefaultFrameTime);
         return true;
       }},
      {"mode_chooser", {"--scene", "MenuScene"}, [](OffscreenGame& g, Engine& e) {
         e.runSeconds(2.5, kDefaultFrameTime);
         return g.press("MenuCanvas/MenuPanel/PlayButton") && g.press("MenuCanvas/StorePanel/Showroom/Select") &&
                (e.runSeconds(1.0, kDefaultFrameTime), true);
       }},
      {"level_picker", {"--scene", "MenuScene"}, [](OffscreenGame& g, Engine& e) {
         e.runSeconds(2.5, kDefaultFrameTime);
         return g.press("MenuCanvas/MenuPanel/PlayButton") && g.press("MenuCanvas/StorePanel/Showroom/Select") &&
                g.press("MenuCanvas/LevelSelectionPanel/Modespanle/Mode1Button") &&
                (e.runSeconds(1.0, kDefaultFrameTime), true);
       }},
      {"level_start_portrait", {"--level", "5", "--window", "720x1280"}, [](OffscreenGame&, Engine& e) {
         e.runSeconds(kOpening, kDefaultFrameTime);
         return true;
       }},
  };
  return list;
}

class GoldenScreens : public OffscreenGame, public ::testing::WithParamInterface<Screen> {};

TEST_P(GoldenScreens, LookAsKept) {
  const Screen& screen = GetParam();
  if (!open(screen.args)) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen: " << reason_;
  ASSERT_TRUE(screen.reach(*this, engine()));
  const Pixels now = shrink(picture(), kShrink);
  ASSERT_GT(now.width, 0);
  const std::filesystem::path kept = goldenDir() / (std::string(screen.name) + ".png");

  ASSERT_GT(brightness(now), 25.0) << "the " << screen.name << " screen is nearly black: a fade, not the screen";
  if (std::getenv("CITYBRAWL_UPDATE_GOLDENS")) {
    std::filesystem::create_directories(goldenDir());
    ASSERT_TRUE(writePng(kept.string(), now)) << kept;
    std::printf("kept %s\n", kept.string().c_str());
    return;
  }
  const Pixels before = readPngFile(kept.string());
  ASSERT_GT(before.width, 0) << "no kept picture of the " << screen.name << " screen at " << kept.string()
                             << ": draw it with " << kRegenerate << " and commit tests/goldens";
  const PictureDifference d = compare(now, before, kChannelTolerance);
  if (d.within(kGoldenShare, kGoldenMean)) return;
  // What was drawn and where it differs go beside the build, to look at.
  const std::filesystem::path out = std::filesystem::current_path() / "golden_failures";
  std::filesystem::create_directories(out);
  writePng((out / (std::string(screen.name) + ".png")).string(), now);
  if (d.sameSize) writePng((out / (std::string(screen.name) + "_difference.png")).string(), differenceImage(now, before, kChannelTolerance));
  ADD_FAILURE() << "the " << screen.name << " screen no longer looks as kept in " << kept.string() << ": " << d.describe()
                << ".\nThe picture drawn now and a map of the difference are in " << out.string()
                << ".\nA change of look changes this picture on purpose: if the new one is right, keep it with\n    "
                << kRegenerate << "\n(from the repository's top folder) and commit tests/goldens.";
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreens, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// The phones draw through OpenGL ES 3.0 with the same renderer; only the shaders' header
// differs. The same played frame on both context kinds gives the same picture, up to
// rounding: a shader that leans on something desktop GL allows and ES does not shows here
// as a black or missing surface.
TEST_F(OffscreenGame, OpenGlEsDrawsWhatGlCoreDraws) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    double seconds;
  };
  const Case cases[] = {
      {"a night street with the gang round the hero", {"--level", "36"}, kOpening},
      {"the main menu", {"--scene", "MenuScene"}, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!open(c.args, false)) GTEST_SKIP() << "no GL 3.3 core context under SDL_VIDEODRIVER=offscreen: " << reason_;
    play(c.seconds);
    const Pixels core = picture();
    const LogBook book;
    if (!open(c.args, true)) GTEST_SKIP() << "no OpenGL ES 3.0 context under SDL_VIDEODRIVER=offscreen: " << reason_;
    // The renderer names the context it got: an ES request must not quietly draw on desktop GL.
    ASSERT_EQ(book.countContaining("renderer: "), 1u);
    ASSERT_EQ(book.countContaining("OpenGL ES 3"), 1u) << "the ES request got another kind of context";
    play(c.seconds);
    const Pixels es = picture();
    const PictureDifference d = compare(core, es, 24);
    EXPECT_TRUE(d.within(0.001, 0.5)) << d.describe();
    // Not two blank pictures agreeing with each other.
    const PictureDifference fromBlack = compare(core, Pixels{core.width, core.height, std::vector<std::uint8_t>(core.rgba.size(), 0)}, 24);
    EXPECT_GT(fromBlack.differing, fromBlack.pixels / 2);
  }
}

}  // namespace
}  // namespace cb::test
