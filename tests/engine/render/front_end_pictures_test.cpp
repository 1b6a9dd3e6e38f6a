// Every front-end screen drawn by the real renderer (offscreen GL) on a landscape and a
// portrait window: each picture shows a screen, not an empty backdrop. Machines without a
// GL context skip with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/desktop_run.h"
#include "app/options.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/png_file.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/services/services.h"
#include "tests/engine/render/gl_driver_pin.h"
#include "tests/engine/render/offscreen_video.h"
#include "tests/scratch_dir.h"

namespace cb::test {
namespace {

struct Shot {
  const char* name;
  const char* scene;
  std::vector<const char*> presses;  // buttons pressed, in order, once the scene has settled
  double after = 0.0;                // seconds played after the presses
};

const std::vector<Shot>& shots() {
  static const std::vector<Shot> list = {
      {"splash", "SplashScene", {}},
      {"consent gate", "ConsentScene", {}},
      {"loading screen", "LoadingScene", {}},
      {"main menu", "MenuScene", {}},
      {"settings", "MenuScene", {"MenuCanvas/MenuPanel/SettingsButton"}},
      {"settings sound off", "MenuScene", {"MenuCanvas/MenuPanel/SettingsButton", "MenuCanvas/SettingPanel/Box/SoundButton"}},
      {"exit", "MenuScene", {"MenuCanvas/MenuPanel/QuitButton"}},
      {"privacy", "MenuScene", {"MenuCanvas/MenuPanel/PrivacyButton"}},
      {"how to play", "MenuScene", {"MenuCanvas/MenuPanel/HelpButton"}},
      {"showroom", "MenuScene", {"MenuCanvas/MenuPanel/PlayButton"}},
      {"hats", "MenuScene",
       {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/HatsButton",
        "MenuCanvas/StorePanel/Showroom/HatsPanel/Item2"}},
      {"glasses", "MenuScene",
       {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/GlassesButton",
        "MenuCanvas/StorePanel/Showroom/ShadesPanel/Item3"}},
      {"showroom locked hero", "MenuScene", {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/NextCar"}},
      {"hero store", "MenuScene", {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/HeroStoreTab"}},
      {"hero store locked hero", "MenuScene",
       {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/HeroStoreTab",
        "MenuCanvas/StorePanel/HeroStore/Next", "MenuCanvas/StorePanel/HeroStore/BuyButton"}},
      {"carousel locked hero", "MenuScene", {"MenuCanvas/MenuPanel/MissionsButton", "MenuCanvas/PlayerSelection/RightArrow"}},
      {"mode chooser", "MenuScene", {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/Select"}},
      {"mode 1", "MenuScene",
       {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/Select",
        "MenuCanvas/LevelSelectionPanel/Modespanle/Mode1Button"}},
      {"hero carousel", "MenuScene", {"MenuCanvas/MenuPanel/MissionsButton"}},
      {"missions", "MenuScene", {"MenuCanvas/MenuPanel/MissionsButton", "MenuCanvas/PlayerSelection/Cards/1/Select"}},
      {"level index", "MenuScene",
       {"MenuCanvas/MenuPanel/MissionsButton", "MenuCanvas/PlayerSelection/Cards/1/Select",
        "MenuCanvas/MissionSelectionScreen/Mission1Button"}},
      {"loading panel", "MenuScene",
       {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/Select",
        "MenuCanvas/LevelSelectionPanel/Modespanle/NextButton"},
       1.5},
  };
  return list;
}

class FrontEndPictures : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    video_.emplace();
    dataDir_ = makeScratchDir("citybrawl_fe_");
  }
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    video_.reset();
  }

  // Opens the game on `scene` (in the window shape under test, unless `window` names one) on
  // the test's own data folder; false, with the reason, where there is no GL context.
  bool openGame(const char* scene, const char* window = nullptr) {
    const std::string dir = dataDir_.string();
    const char* args[] = {"citybrawl", "--scene", scene, "--window", window ? window : GetParam(), "--data-dir",
                          dir.c_str()};
    options_ = parseOptions(7, args);
    game_ = DesktopGame::open(options_, reason_);
    if (game_) pinLoadedGlDrivers();
    return game_ != nullptr;
  }
  // The window shape under test, read from its name.
  void shape(int& width, int& height) const {
    ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &width, &height), 2);
  }

  std::optional<OffscreenVideo> video_;
  std::filesystem::path dataDir_;
  std::unique_ptr<DesktopGame> game_;
  Options options_;
  std::string reason_;
};

TEST_P(FrontEndPictures, EveryScreenDrawsSomethingToSee) {
  if (!openGame("SplashScene")) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen: " << reason_;
  const Options& options = options_;
  Engine& engine = game_->engine();
  for (const Shot& shot : shots()) {
    SCOPED_TRACE(std::string(shot.name) + " at " + GetParam());
    if (std::string(shot.scene) == "MenuScene" && !AdvertisingService::of(engine).bannerShowing()) {
      // Past the splash's question, as a player reaches the menu: its banner shows.
      AdvertisingService::of(engine).SetConsent(true);
      AdvertisingService::of(engine).StartService();
    }
    engine.scenes().loadNow(shot.scene);
    engine.runSeconds(2.2, options.dt);
    for (const char* path : shot.presses) {
      GameObject* o = engine.world().findByPath(path).get();
      ASSERT_NE(o, nullptr) << path;
      std::string error;
      ASSERT_TRUE(o->getComponent<Button>()->press(error)) << error;
      engine.frame(options.dt);
    }
    // Past the fade of a change of screen: the picture is of the screen as it settles.
    engine.runSeconds(shot.after + 0.3, options.dt);
    game_->drawFrame(1, options.dt);
    const Pixels pixels = game_->readPixels();
    game_->swap();
    ASSERT_GT(pixels.width, 0);
    // CITYBRAWL_PICTURES=DIR keeps the pictures, to look at them.
    if (const char* keep = std::getenv("CITYBRAWL_PICTURES")) {
      std::string file = std::string(keep) + "/" + shot.name + "_" + GetParam() + ".png";
      for (char& ch : file) ch = ch == ' ' ? '_' : ch;
      EXPECT_TRUE(writePng(file, pixels));
    }
    // Something to see: many colours (text, buttons, bars), not one backdrop.
    std::set<std::uint32_t> colours;
    std::size_t differing = 0;
    const std::uint8_t* first = pixels.rgba.data();
    for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4 * 3) {
      const std::uint8_t* p = pixels.rgba.data() + i;
      colours.insert((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]);
      if (std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) + std::abs(p[2] - first[2]) > 40) ++differing;
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_GT(differing, pixels.rgba.size() / 4 / 3 / 100) << "fewer than 1% of the pixels differ from the corner";
  }
}

// The coin displays of the menu and the mode chooser, read from the picture: the amount's
// gold on the dark backdrop, not hidden under the advert banner (which is gold too).
TEST_P(FrontEndPictures, CoinDisplaysShowBesideTheBanner) {
  int width = 0;
  int height = 0;
  ASSERT_NO_FATAL_FAILURE(shape(width, height));
  if (!openGame("MenuScene")) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen: " << reason_;
  const Options& options = options_;
  Engine& engine = game_->engine();
  // As after consent: the menu asks for its banner.
  AdvertisingService::of(engine).SetConsent(true);
  AdvertisingService::of(engine).StartService();
  engine.scenes().loadNow("MenuScene");
  engine.runSeconds(2.2, options.dt);
  ASSERT_TRUE(AdvertisingService::of(engine).bannerShowing());
  struct Display {
    const char* screen;
    std::vector<const char*> presses;
    std::vector<const char*> amounts;
  };
  const Display displays[] = {
      {"main menu", {}, {"MenuCanvas/MenuPanel/TotalCash", "MenuCanvas/MenuPanel/Wallet"}},
      {"mode chooser", {"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/Select"},
       {"MenuCanvas/LevelSelectionPanel/Modespanle/TotalCash2"}},
  };
  const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
  for (const Display& d : displays) {
    SCOPED_TRACE(std::string(d.screen) + " at " + GetParam());
    for (const char* path : d.presses) {
      GameObject* o = engine.world().findByPath(path).get();
      ASSERT_NE(o, nullptr) << path;
      std::string error;
      ASSERT_TRUE(o->getComponent<Button>()->press(error)) << error;
      engine.frame(options.dt);
    }
    engine.runSeconds(0.3, options.dt);  // past the fade of a change of screen
    game_->drawFrame(1, options.dt);
    const Pixels pixels = game_->readPixels();
    game_->swap();
    ASSERT_EQ(pixels.width, width);
    for (const char* path : d.amounts) {
      SCOPED_TRACE(path);
      GameObject* o = engine.world().findByPath(path).get();
      ASSERT_NE(o, nullptr);
      const Rect r = screenRect(*o, screen);
      std::size_t gold = 0;
      std::size_t ground = 0;  // neither the digits' nor the banner's gold: the menu round them
      std::size_t all = 0;
      for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(height, static_cast<int>(r.max.y)); ++y) {
        for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(width, static_cast<int>(r.max.x)); ++x) {
          // Pictures list the top row first; the interface counts y from the bottom.
          const std::uint8_t* p = pixels.rgba.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
          ++all;
          gold += std::abs(p[0] - 245) + std::abs(p[1] - 194) + std::abs(p[2] - 51) < 60;
          ground += std::abs(p[0] - 245) + std::abs(p[1] - 194) + std::abs(p[2] - 51) > 120;
        }
      }
      EXPECT_GT(gold, 20u) << "the amount's digits";
      EXPECT_GT(ground, all / 2) << "the backdrop round them, not the banner";
    }
  }
}

TEST_F(FrontEndPictures, LowQualityDrawsTheCityWithPlainSurfaces) {
  const std::string dir = dataDir_.string();
  const char* args[] = {"citybrawl", "--level", "1", "--data-dir", dir.c_str()};
  const Options options = parseOptions(5, args);
  std::string reason;
  game_ = DesktopGame::open(options, reason);
  if (!game_) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen: " << reason;
  pinLoadedGlDrivers();
  game_->engine().runSeconds(0.3, options.dt);  // past the level's fade in
  auto picture = [&](int quality) {
    game_->engine().prefs().setInt("Quality", quality);
    game_->drawFrame(0, 0.0);
    Pixels p = game_->readPixels();
    game_->swap();
    return p;
  };
  const Pixels high = picture(1);
  const Pixels low = picture(0);
  ASSERT_EQ(high.rgba.size(), low.rgba.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i + 3 < high.rgba.size(); i += 4) {
    changed += std::abs(high.rgba[i] - low.rgba[i]) + std::abs(high.rgba[i + 1] - low.rgba[i + 1]) > 30;
  }
  EXPECT_GT(changed, high.rgba.size() / 4 / 100) << "the windows and paving should go";
  const Pixels again = picture(1);
  EXPECT_EQ(again.rgba, high.rgba) << "high quality comes back as it was";
}

// The hero on show stands clear of the veil over the city: his red shirt reads at full
// strength in the box he stands in (under the veil it would be dimmed to less than half of it).
TEST_P(FrontEndPictures, TheHeroOnShowStandsClearOfTheVeil) {
  int width = 0;
  int height = 0;
  ASSERT_NO_FATAL_FAILURE(shape(width, height));
  if (!openGame("MenuScene")) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen: " << reason_;
  const Options& options = options_;
  Engine& engine = game_->engine();
  engine.runSeconds(2.5, options.dt);
  game_->drawFrame(1, options.dt);
  const Pixels pixels = game_->readPixels();
  game_->swap();
  ASSERT_EQ(pixels.width, width);
  GameObject* stage = engine.world().findByPath("MenuCanvas/MenuPanel/MenuBG/HeroStage").get();
  ASSERT_NE(stage, nullptr);
  const Rect r = screenRect(*stage, Vec2(static_cast<float>(width), static_cast<float>(height)));
  std::size_t shirt = 0;
  for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(height, static_cast<int>(r.max.y)); ++y) {
    for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(width, static_cast<int>(r.max.x)); ++x) {
      const std::uint8_t* p = pixels.rgba.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
      if (p[0] > 90 && p[0] > 3 * p[1] && p[0] > 3 * p[2]) ++shirt;
    }
  }
  EXPECT_GT(shirt, static_cast<std::size_t>(r.size().x * r.size().y * 0.04f)) << "the hero's shirt is dim or missing";
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, FrontEndPictures, ::testing::Values("1280x720", "720x1280", "1080x2400"));

}  // namespace
}  // namespace cb::test
