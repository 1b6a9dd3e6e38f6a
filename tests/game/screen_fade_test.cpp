// Scenes arrive with a short fade from dark, and the menu's screens fade in as they change;
// the fade runs on real time, lets every tap through, and is not drawn between fades.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "game/gameplay/game_system.h"
#include "game/presentation/screen_fade.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

class ScreenFadeTest : public GameTest {
 protected:
  Image* veil() {
    GameObject* o = find("ScreenFadeCanvas/Veil");
    return o ? o->getComponent<Image>() : nullptr;
  }
  bool veilShown() {
    Image* v = veil();
    return v && v->gameObject().activeInHierarchy() && v->alpha() > 0.0f;
  }
};

TEST_F(ScreenFadeTest, EveryScenesArrivalFadesOnRealTimeAndThenStopsDrawing) {
  for (const char* scene : {"SplashScene", "ConsentScene", "MenuScene", "LoadingScene", "Gameplay"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine.scenes().loadNow(scene));
    frames(1);
    ASSERT_NE(veil(), nullptr);
    EXPECT_TRUE(veilShown());
    EXPECT_GT(veil()->alpha(), 0.5f) << "it starts dark";
    EXPECT_FALSE(veil()->raycastTarget);
    // A stopped game clock does not hold it.
    world().time().setTimeScale(0.0);
    seconds(ScreenFade::kSeconds + 0.02);
    EXPECT_FALSE(veilShown()) << "gone once its time is up";
    world().time().setTimeScale(1.0);
  }
}

TEST_F(ScreenFadeTest, TheMenusScreensFadeInAsTheyChangeAndTapsGoThroughTheFade) {
  ASSERT_TRUE(engine.scenes().loadNow("MenuScene"));
  seconds(2.5);  // past the scene's arrival and its loading overlay
  ASSERT_FALSE(veilShown());

  GameObject* settings = find("MenuCanvas/MenuPanel/SettingsButton");
  ASSERT_NE(settings, nullptr);
  std::string error;
  ASSERT_TRUE(settings->getComponent<Button>()->press(error)) << error;
  frames(1);
  EXPECT_TRUE(veilShown()) << "the settings screen fades in";
  EXPECT_GT(veil()->alpha(), 0.5f);

  // The switch under the fade takes the tap at once.
  GameObject* sound = find("MenuCanvas/SettingPanel/Box/SoundButton");
  ASSERT_NE(sound, nullptr);
  const Vec2 screen(1280, 720);
  EXPECT_EQ(UiPointer::hitTest(world(), screenRect(*sound, screen).center(), screen), sound->ref());

  seconds(ScreenFade::kSeconds);
  EXPECT_FALSE(veilShown());
  // With nothing changing, nothing fades.
  seconds(2.0);
  EXPECT_FALSE(veilShown());

  GameObject* close = find("MenuCanvas/SettingPanel/Box/CloseButton");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->getComponent<Button>()->press(error)) << error;
  frames(1);
  EXPECT_TRUE(veilShown()) << "and back to the menu fades too";
}

// A level's own panels fade in as they show, on real time (a paused level's clock stands
// nearly still), and the buttons under the fade take taps at once; a panel going away
// starts no fade.
TEST_F(ScreenFadeTest, TheLevelsPanelsFadeInAsTheyShowAndTapsGoThroughTheFade) {
  struct Case {
    const char* panel;
    int level;
    std::function<void(GameSystem&)> show;
    const char* button;  // on the panel, taking taps under the fade
  };
  const Case cases[] = {
      {"PanelsCanvas/PauseScreen", 2, [](GameSystem& g) { g.Paused(); }, "PanelsCanvas/PauseScreen/ResumeButton"},
      {"PanelsCanvas/LevelCompleteScreen", 2, [](GameSystem& g) { g.LevelComplete(); },
       "PanelsCanvas/LevelCompleteScreen/NextButton"},
      {"PanelsCanvas/LevelFailedScreen", 2, [](GameSystem& g) { g.LevelFailed(); },
       "PanelsCanvas/LevelFailedScreen/RestartButton"},
      {"StoryCanvas", 1, [](GameSystem&) {}, nullptr},
  };
  const Vec2 screen(1280, 720);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    playLevel(c.level);
    seconds(ScreenFade::kSeconds + 0.05);  // past the level's arrival
    ASSERT_FALSE(veilShown());
    GameSystem* game = world().findComponent<GameSystem>(true);
    ASSERT_NE(game, nullptr);
    c.show(*game);
    // The story shows itself a moment into its level; the others at once.
    bool faded = false;
    for (int i = 0; i < 600 && !faded; ++i) {
      frames(1);
      faded = veilShown();
    }
    if (!faded) {
      ADD_FAILURE() << "the panel does not fade in";
      continue;
    }
    EXPECT_GT(veil()->alpha(), 0.4f);
    if (c.button) {
      GameObject* b = find(c.button);
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(b->activeInHierarchy());
      EXPECT_EQ(UiPointer::hitTest(world(), screenRect(*b, screen).center(), screen), b->ref());
    }
    // Real time: a paused level's slowed clock does not hold it.
    const double start = world().time().unscaledTime();
    while (veilShown() && world().time().unscaledTime() - start < 1.0) frames(1);
    EXPECT_LE(world().time().unscaledTime() - start, ScreenFade::kSeconds + 0.05);
  }
  // The pause going away leaves the level as it is, with no fade.
  playLevel(2);
  seconds(ScreenFade::kSeconds + 0.05);
  GameSystem* game = world().findComponent<GameSystem>(true);
  ASSERT_NE(game, nullptr);
  game->Paused();
  seconds(ScreenFade::kSeconds + 0.05);
  ASSERT_FALSE(veilShown());
  game->OnResumePressed();
  frames(1);
  EXPECT_FALSE(veilShown());
}

}  // namespace
}  // namespace cb::test
