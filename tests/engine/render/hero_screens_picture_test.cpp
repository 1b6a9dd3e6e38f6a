// Pictures of the hero screens on a real GL context without any X server, in a phone's
// upright shape and a desktop window's: never blank, the showroom's hero on its stand in
// the clear middle of the screen, the hero store's portrait on its card. The pictures are
// left in the temporary folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/city_scenery.h"
#include "app/fighter_looks.h"
#include "engine/render/camera_rig.h"
#include "engine/render/frame_collector.h"
#include "engine/render/png_file.h"
#include "engine/render/render_settings.h"
#include "game/gameplay/level_data.h"
#include "game/front_end/store_manager.h"
#include "game/front_end/store_system.h"
#include "tests/game/hero_screens_fixture.h"
#include "tests/engine/render/offscreen_gl.h"

namespace cb::test {
namespace {

struct Shape {
  const char* name;
  int width;
  int height;
};
const Shape kShapes[] = {{"portrait", 720, 1280}, {"landscape", 1280, 720}};

Vec3 at(const Pixels& p, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
  return Vec3(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]);
}

// Pixels that differ between two pictures inside a box given in fractions of the picture
// (x from the left, y from the top).
int changed(const Pixels& a, const Pixels& b, float x0, float x1, float y0, float y1) {
  int n = 0;
  for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y) {
    for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x) {
      n += glm::length(at(a, x, y) - at(b, x, y)) > 24.0f;
    }
  }
  return n;
}

float spread(const Pixels& p) {
  float most = 0.0f;
  const Vec3 first = at(p, 0, 0);
  for (int y = 0; y < p.height; y += 5) {
    for (int x = 0; x < p.width; x += 5) most = std::max(most, glm::length(at(p, x, y) - first));
  }
  return most;
}

class HeroScreensPicture : public HeroScreens {
 protected:
  void SetUp() override { gl_.emplace(); }
  void TearDown() override { gl_.reset(); }
  bool open(const Shape& shape) {
    std::string error;
    if (!gl_->open(shape.width, shape.height, error)) return false;
    scenery_ = citySceneryFor(loadCityLayout(Resources()));
    gl_->renderer->setScenery(scenery_);
    return true;
  }
  Pixels draw(const std::string& file) {
    FrameCollector collector({"Player", "Enemy"}, fighterLook);
    CameraRig rig;
    const Vec2 size = gl_->window->drawableSize();
    gl_->renderer->draw(collector.collect(world(), size, rig.update(world(), scenery_, kFrame), RenderSettings::of(engine).skybox));
    gl_->renderer->finish();
    Pixels p = gl_->renderer->readPixels();
    EXPECT_TRUE(writePng((std::filesystem::temp_directory_path() / file).string(), p));
    gl_->window->swap();
    return p;
  }

  Scenery scenery_;
  std::optional<OffscreenGl> gl_;
};

TEST_F(HeroScreensPicture, ShowroomShowsTheHeroOnItsStandBetweenTheRows) {
  for (const Shape& shape : kShapes) {
    if (!open(shape)) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen";
    engine.prefs().setInt("Glass1", 1);
    openStore();
    world().findComponent<StoreSystem>(true)->OnClickHat2();
    frames(30);  // the stand turns a little
    const std::string prefix = std::string("citybrawl_showroom_") + shape.name;
    const Pixels withHero = draw(prefix + ".png");
    ASSERT_EQ(withHero.width, shape.width);
    ASSERT_EQ(withHero.height, shape.height);
    EXPECT_GT(spread(withHero), 120.0f) << shape.name;
    show(world().findByPath("StoreElements/Rook"), false);
    const Pixels empty = draw(prefix + "_empty.png");
    // The hero stands in the middle, clear of the rows above and below it.
    EXPECT_GT(changed(withHero, empty, 0.3f, 0.7f, 0.3f, 0.65f), 500) << shape.name << ": no hero on the stand";
    EXPECT_EQ(changed(withHero, empty, 0.0f, 1.0f, 0.0f, 0.1f), 0) << shape.name << ": the header changed";
    EXPECT_EQ(changed(withHero, empty, 0.0f, 1.0f, 0.93f, 1.0f), 0) << shape.name << ": the buttons changed";
  }
}

TEST_F(HeroScreensPicture, CarouselAndHeroStoreAreDrawn) {
  for (const Shape& shape : kShapes) {
    if (!open(shape)) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen";
    engine.prefs().setInt("P1", 1);  // as the main menu stores it
    openMenu("MenuCanvas/PlayerSelection");
    frames(2);
    const Pixels carousel = draw(std::string("citybrawl_carousel_") + shape.name + ".png");
    EXPECT_GT(spread(carousel), 120.0f) << shape.name;

    openStore();
    world().findComponent<StoreManager>(true)->Next();
    show(world().findByPath("MenuCanvas/StorePanel/Showroom"), false);
    show(world().findByPath("MenuCanvas/StorePanel/HeroStore"), true);
    frames(2);
    const Pixels store = draw(std::string("citybrawl_herostore_") + shape.name + ".png");
    EXPECT_GT(spread(store), 120.0f) << shape.name;
    EXPECT_GT(changed(carousel, store, 0.0f, 1.0f, 0.0f, 1.0f), shape.width * shape.height / 20) << shape.name;
  }
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

TEST_F(HeroScreens, AHeroInALevelIsDrawnWearingWhatItsOutfitShows) {
  engine.prefs().setInt("Hat4", 1);
  engine.prefs().setInt("Glass3", 1);
  playLevel(1, 2);
  frames(1);
  GameObject* hero = world().findByPath("Heroes/Tank").get();
  ASSERT_NE(hero, nullptr);
  FigureLook look = fighterLook(*hero);
  EXPECT_EQ(look.wornHat, 4);
  EXPECT_EQ(look.glasses, 3);
  EXPECT_FALSE(look.ownHeadgear);
  EXPECT_FALSE(look.onStand);

  engine.prefs().setInt("Hat4", 0);
  engine.prefs().setInt("Glass3", 0);
  playLevel(1, 2);
  frames(1);
  look = fighterLook(*world().findByPath("Heroes/Tank").get());
  EXPECT_EQ(look.wornHat, 0);
  EXPECT_EQ(look.glasses, 0);
  EXPECT_TRUE(look.ownHeadgear);
}

}  // namespace
}  // namespace cb::test
