// The gameplay HUD on every shape of window a player brings: phones held upright and
// sideways, desktop windows, a square one. No widget runs off the screen or over another,
// and the bottom corners stay clear for the stick and the attack buttons. Each window is
// tried with the advert banner off and up, as when the player comes from the menu that asked
// for it: nothing a player needs lies under the banner then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/advertising_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "game/services/services.h"
#include "game/scenes/gameplay_hud.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

const std::vector<Vec2> kWindows{{720, 1280}, {1080, 2400}, {1280, 720}, {2400, 1080},
                                 {1920, 1080}, {1024, 768},  {800, 800},  {1366, 768}};

std::string sizeName(Vec2 s) { return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y)); }

bool inside(const Rect& r, Vec2 screen) {
  constexpr float kSlack = 0.5f;
  return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= screen.x + kSlack && r.max.y <= screen.y + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The parameter: whether the advert banner is up.
class HudLayoutTest : public GameTest, public ::testing::WithParamInterface<bool> {
 protected:
  HudLayoutTest() {
    if (GetParam()) {
      // As after consent, when the menu asked for its banner before the level.
      advertising().SetConsent(true);
      advertising().StartService();
      advertising().ShowTopBanner();
    }
    // Level 2 has no story: its HUD is up within a second.
    playLevel(2);
    seconds(1.0);
  }
  void SetUp() override { ASSERT_EQ(advertising().bannerShowing(), GetParam()); }
  Rect rectOf(const char* path, Vec2 screen) {
    GameObject* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? screenRect(*o, screen) : Rect{};
  }
  // Where the banner lies on this screen; nowhere while it is off.
  Rect bannerOn(Vec2 screen) { return GetParam() ? rectOf("AdCanvas/Banner", screen) : Rect{}; }
};

INSTANTIATE_TEST_SUITE_P(Banner, HudLayoutTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BannerUp" : "NoBanner"; });

TEST_P(HudLayoutTest, NoWidgetOffTheScreenOrOverAnotherOrInTheControlsCorners) {
  const std::vector<const char*> widgets{
      "VUICanvas/GameScreen/HealthLabel",  "VUICanvas/GameScreen/HealthBar",   "VUICanvas/GameScreen/TimeLabel",
      "VUICanvas/GameScreen/TimeBar",      "VUICanvas/Timer",                  "VUICanvas/GameScreen/PauseButton",
      "VUICanvas/GameScreen/EnemyCounter", "VUICanvas/GameScreen/RewardLabel", "VUICanvas/GameScreen/RewardText",
      "VUICanvas/GameScreen/MiniMap",
  };
  const Canvas* canvas = find("VUICanvas")->getComponent<Canvas>();
  for (const Vec2 screen : kWindows) {
    SCOPED_TRACE(sizeName(screen));
    const float scale = canvas->scaleFor(screen);
    const Rect stick{Vec2(0.0f), Vec2(HudLayout::kStickCorner) * scale};
    const Rect buttons{Vec2(screen.x - HudLayout::kButtonsWidth * scale, 0.0f),
                       Vec2(screen.x, HudLayout::kButtonsHeight * scale)};
    ASSERT_FALSE(overlap(stick, buttons)) << "the controls' corners meet";
    const Rect banner = bannerOn(screen);
    std::vector<Rect> rects;
    for (const char* w : widgets) rects.push_back(rectOf(w, screen));
    for (std::size_t i = 0; i < rects.size(); ++i) {
      EXPECT_TRUE(inside(rects[i], screen)) << widgets[i] << " runs off the screen";
      EXPECT_FALSE(overlap(rects[i], banner)) << widgets[i] << " lies under the banner";
      EXPECT_FALSE(overlap(rects[i], stick)) << widgets[i] << " is under the stick";
      EXPECT_FALSE(overlap(rects[i], buttons)) << widgets[i] << " is under the attack buttons";
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        EXPECT_FALSE(overlap(rects[i], rects[j])) << widgets[i] << " overlaps " << widgets[j];
      }
    }
  }
}

TEST_P(HudLayoutTest, ThePauseButtonTakesATapAtItsMiddle) {
  GameObject* pause = find("VUICanvas/GameScreen/PauseButton");
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->activeInHierarchy());
  for (const Vec2 screen : kWindows) {
    SCOPED_TRACE(sizeName(screen));
    EXPECT_EQ(UiPointer::hitTest(world(), screenRect(*pause, screen).center(), screen).get(), pause);
  }
}

TEST_P(HudLayoutTest, TheLevelScreensFitEveryWindowToo) {
  const std::vector<const char*> screens{"PanelsCanvas/PauseScreen", "PanelsCanvas/LevelCompleteScreen",
                                         "PanelsCanvas/LevelFailedScreen", "PanelsCanvas/FeedbackPanel"};
  for (const Vec2 screen : kWindows) {
    SCOPED_TRACE(sizeName(screen));
    const Rect advert = bannerOn(screen);
    for (const char* path : screens) {
      GameObject* panel = find(path);
      ASSERT_NE(panel, nullptr) << path;
      std::vector<std::pair<std::string, Rect>> parts;
      for (ObjectId child : panel->transform().children()) {
        const GameObject* c = world().object(child);
        if (!c || !c->getComponent<RectTransform>()) continue;
        parts.emplace_back(c->name(), screenRect(*c, screen));
      }
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(inside(parts[i].second, screen)) << path << "/" << parts[i].first << " runs off the screen";
        EXPECT_FALSE(overlap(parts[i].second, advert)) << path << "/" << parts[i].first << " lies under the banner";
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          // The thanks panel covers the feedback panel on purpose.
          if (parts[i].first == "Thankspanel" || parts[j].first == "Thankspanel") continue;
          EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
              << path << ": " << parts[i].first << " overlaps " << parts[j].first;
        }
      }
    }
    for (const char* banner : {"PanelsCanvas/LevelCompText", "PanelsCanvas/LevelFailText", "StoryCanvas"}) {
      GameObject* o = find(banner);
      ASSERT_NE(o, nullptr) << banner;
      EXPECT_TRUE(inside(screenRect(*o, screen), screen)) << banner;
      if (!o->getComponent<Canvas>()) {
        EXPECT_FALSE(overlap(screenRect(*o, screen), advert)) << banner << " lies under the advert";
      }
    }
  }
}

}  // namespace
}  // namespace cb::test
