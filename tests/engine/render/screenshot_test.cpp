// The desktop renderer on a real GL context, without any X server (SDL's offscreen video
// through EGL): level 1's gameplay scene drawn, written as PNG, read back and looked at.
// A machine that cannot make a GL context skips these with the reason.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/desktop_run.h"
#include "app/options.h"
#include "engine/runtime/engine.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/png_file.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/gl_driver_pin.h"
#include "tests/scratch_dir.h"

namespace cb::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Vec3 at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]);
  }
  // Mean colour of rows [y0, y1), top row 0.
  Vec3 meanOfRows(int y0, int y1) const {
    Vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width; ++x) sum += at(x, y);
    }
    return sum / static_cast<float>((y1 - y0) * width);
  }
};

Image readPng(const std::string& path) {
  Image image;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return image;
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  stbi_image_free(data);
  return image;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = makeScratchDir("citybrawl_render_");
    const std::string dir = dataDir.string();
    const char* args[] = {"citybrawl", "--level", "1", "--hero", "0", "--data-dir", dir.c_str()};
    options = parseOptions(7, args);
  }
  void TearDown() override {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  void openOrSkip() {
    std::string reason;
    game = DesktopGame::open(options, reason);
    if (!game) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen: " << reason;
    pinLoadedGlDrivers();
  }
  Image drawAndRead(const std::string& name) {
    game->drawFrame(0, 0.0);
    const std::string path = (dataDir / name).string();
    EXPECT_TRUE(writePng(path, game->readPixels()));
    game->swap();
    return readPng(path);
  }

  ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
  std::filesystem::path dataDir;
  Options options;
  std::unique_ptr<DesktopGame> game;
};

TEST_F(ScreenshotTest, LevelOneShowsSkyOverTheStreetAndTheEnemyCounter) {
  openOrSkip();
  if (!game) return;
  // Past the opening story, which hides the HUD while it is told.
  game->engine().runSeconds(20.0, options.dt);
  for (int i = 0; i < 3; ++i) {
    game->drawFrame(1, options.dt);
    game->swap();
  }
  GameObject* counter = game->engine().world().findByPath("VUICanvas/GameScreen/EnemyCounter").get();
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(counter->activeInHierarchy()) << "the HUD is not shown yet";

  const Image shown = drawAndRead("with_counter.png");
  ASSERT_EQ(shown.width, 1280);
  ASSERT_EQ(shown.height, 720);

  // Sky above, street below: the bands differ, and the sky is a gradient, not a fill.
  const Vec3 top = shown.meanOfRows(0, 20);
  const Vec3 bottom = shown.meanOfRows(680, 720);
  EXPECT_GT(glm::length(top - bottom), 30.0f) << "top and bottom of the picture look alike";
  EXPECT_GT(top.b, bottom.b) << "no blue sky over the street";

  // Not one colour: a city has many.
  float spread = 0.0f;
  const Vec3 first = shown.at(0, 0);
  for (int y = 0; y < shown.height; y += 7) {
    for (int x = 0; x < shown.width; x += 7) spread = std::max(spread, glm::length(shown.at(x, y) - first));
  }
  EXPECT_GT(spread, 100.0f);

  // The counter's text is where its layout puts it, and nowhere else: hiding it changes
  // pixels inside its rectangle only.
  const Vec2 screen(1280, 720);
  const Rect rect = screenRect(*counter, screen);
  counter->setActive(false);
  const Image hidden = drawAndRead("without_counter.png");
  int changedInside = 0;
  int changedOutside = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (glm::length(shown.at(x, y) - hidden.at(x, y)) < 24.0f) continue;
      // Screen rects have y up; picture rows run down. Text shadows reach a pixel or two out.
      const Vec2 p(static_cast<float>(x) + 0.5f, screen.y - static_cast<float>(y) - 0.5f);
      const bool inside = p.x >= rect.min.x - 3 && p.x <= rect.max.x + 3 && p.y >= rect.min.y - 3 && p.y <= rect.max.y + 3;
      (inside ? changedInside : changedOutside)++;
    }
  }
  EXPECT_GT(changedInside, 300) << "the enemy counter area is empty";
  EXPECT_EQ(changedOutside, 0);
}

TEST_F(ScreenshotTest, APictureThatCannotBeWrittenFailsTheRun) {
  options.screenshot = "/dev/full";
  options.frames = 1;
  openOrSkip();
  if (!game) return;
  Log::setEcho(false);
  std::ostringstream out;
  EXPECT_NE(game->run(out), 0);
  EXPECT_EQ(out.str().find("wrote"), std::string::npos) << out.str();
}

// A blow landing: the hero's right fist out at an enemy that flinches, sparks where it
// lands, the bar over the enemy's head, a wreck burning up the street. Set
// CITYBRAWL_PICTURES to a folder to keep the shots.
class FightPicture : public ScreenshotTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FightPicture, ShowsTheSwingTheHitAndTheEnemysBar) {
  const std::string dir = dataDir.string();
  const char* args[] = {"citybrawl", "--level", "1", "--hero", "0", "--data-dir", dir.c_str(), "--window", GetParam()};
  options = parseOptions(9, args);
  openOrSkip();
  if (!game) return;
  World& world = game->engine().world();
  game->engine().runSeconds(20.0, options.dt);
  GameObject* hero = nullptr;
  for (ObjectRef r : world.findAllWithTag("Player")) {
    if (r.get() && r.get()->activeInHierarchy()) hero = r.get();
  }
  ASSERT_NE(hero, nullptr);
  GameObject* enemy = world.findWithTag("Enemy").get();
  ASSERT_NE(enemy, nullptr);
  // The enemy squares up to the hero, a step in front of it.
  const Vec3 facing = hero->transform().rotation() * Vec3(0, 0, 1);
  enemy->transform().setPosition(hero->transform().position() + facing * 1.2f);
  enemy->transform().setRotation(hero->transform().rotation() * glm::angleAxis(3.14159265f, Vec3(0, 1, 0)));
  Animator* heroMoves = hero->getComponent<Animator>();
  Animator* enemyMoves = enemy->getComponent<Animator>();
  ASSERT_NE(heroMoves, nullptr);
  ASSERT_NE(enemyMoves, nullptr);

  // A car going by and a burning wreck up the street.
  const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), facing));
  GameObject& car = world.createObject("TestCar");
  car.setTag("Car");
  car.transform().setPosition(hero->transform().position() + facing * 9.0f - side * 4.0f);
  GameObject& wreck = world.createObject("TestWreck");
  wreck.setTag("Wreck");
  wreck.transform().setPosition(hero->transform().position() + facing * 9.0f + side * 4.0f);
  for (int i = 0; i < 60; ++i) {
    game->drawFrame(1, options.dt);
    game->swap();
  }

  heroMoves->SetTrigger("punchR");
  for (int i = 0; i < 60 && !(heroMoves->isInState("punchR") && heroMoves->normalizedTime() >= 0.42f); ++i) {
    if (heroMoves->isInState("punchR") && heroMoves->normalizedTime() >= 0.3f) enemyMoves->SetBool("isGettingHit", true);
    game->drawFrame(1, options.dt);
    game->swap();
  }
  ASSERT_TRUE(heroMoves->isInState("punchR"));
  const Image shot = drawAndRead("fight.png");
  if (const char* keep = std::getenv("CITYBRAWL_PICTURES")) {
    std::filesystem::copy_file(dataDir / "fight.png", std::filesystem::path(keep) / ("fight_" + std::string(GetParam()) + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_GT(shot.width, 0);
  int bar = 0;
  int sparks = 0;
  int fire = 0;
  float spread = 0.0f;
  const Vec3 first = shot.at(0, 0);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Vec3 c = shot.at(x, y);
      spread = std::max(spread, glm::length(c - first));
      if (c.g > 150 && c.b < 90 && c.r < c.g - 40) ++bar;  // a fresh bar is green, a struck one greener-yellow
      if (c.r > 220 && c.g > 150 && c.b < 170 && c.r > c.b + 70) ++sparks;  // hot yellow-white
      if (c.r > 200 && c.g > 60 && c.g < 190 && c.b < 90) ++fire;           // orange flames
    }
  }
  EXPECT_GT(spread, 100.0f) << "a blank picture";
  EXPECT_GT(bar, 60) << "no health bar over the enemy";
  EXPECT_GT(sparks, 8) << "no sparks where the blow lands";
  EXPECT_GT(fire, 30) << "the wreck is not burning";

  // Every control a thumb needs is on the picture, whole, and drawn in its own colour over
  // the fight (labels and the scene through it aside).
  const Vec2 screen(static_cast<float>(shot.width), static_cast<float>(shot.height));
  for (const char* name : {"PunchButton", "KickButton", "SpecialButton", "JumpButton", "MoveStick/Knob"}) {
    SCOPED_TRACE(name);
    GameObject* control = world.findByPath(std::string("VUICanvas/GameScreen/TouchControls/") + name).get();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->activeInHierarchy());
    const auto* image = control->getComponent<cb::Image>();
    ASSERT_NE(image, nullptr);
    const Rect rect = screenRect(*control, screen);
    EXPECT_GE(rect.min.x, 0.0f);
    EXPECT_GE(rect.min.y, 0.0f);
    EXPECT_LE(rect.max.x, screen.x);
    EXPECT_LE(rect.max.y, screen.y);
    EXPECT_GE(rect.max.x - rect.min.x, 60.0f) << "too small for a thumb";
    const Vec3 own = Vec3(image->color) * 255.0f;
    // What shows through a see-through control may pull each channel off its colour.
    const float tolerance = 20.0f + (1.0f - image->color.a) * 255.0f * 1.7320508f;
    int inside = 0;
    int likeIt = 0;
    for (int y = static_cast<int>(screen.y - rect.max.y); y < static_cast<int>(screen.y - rect.min.y); ++y) {
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
        ++inside;
        if (glm::length(shot.at(x, y) - own) < tolerance) ++likeIt;
      }
    }
    EXPECT_GT(likeIt, inside / 2) << "the control is not drawn where it sits";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FightPicture, ::testing::Values("1280x720", "720x1280", "1080x2400"));

TEST(DesktopGame, WithoutAnyDisplayItSaysSoInsteadOfOpening) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  const char* args[] = {"citybrawl"};
  const Options options = parseOptions(1, args);
  std::string reason;
  EXPECT_EQ(DesktopGame::open(options, reason), nullptr);
  EXPECT_NE(reason.find("no display"), std::string::npos) << reason;
}

// A picture that did not reach the disk is a failure, and no cut-off file is left behind.
TEST(PngFile, WritesAreCheckedToTheLastByte) {
  Log::setEcho(false);
  const std::filesystem::path folder = makeScratchDir("citybrawl_png_test_");
  Pixels pixels;
  pixels.width = 2;
  pixels.height = 2;
  pixels.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  struct Case {
    std::string path;
    bool written;
  };
  const Case cases[] = {
      {(folder / "good.png").string(), true},
      {"/dev/full", false},  // every write fails as on a full disk
      {(folder / "missing" / "bad.png").string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const LogBook book;
    EXPECT_EQ(writePng(c.path, pixels), c.written);
    EXPECT_EQ(book.countContaining("the file could not be written"), c.written ? 0u : 1u);
  }
  EXPECT_EQ(readPng(cases[0].path).at(1, 0), Vec3(0, 255, 0));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cb::test
