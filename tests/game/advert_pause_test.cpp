// An advert card over a level: the level stands still under it and goes on as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/services/ad_card_presenter.h"
#include "tests/game/game_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// Stands in for a fighter or an effect: moves with the frame's game time and counts physics steps.
class Mover : public ComponentOf<Mover> {
 public:
  static constexpr const char* kTypeName = "AdvertPauseMover";
  int physicsSteps = 0;
  void update() override {
    transform().setPosition(transform().position() + Vec3(static_cast<float>(gameObject().world().time().deltaTime()), 0, 0));
  }
  void fixedUpdate() override { ++physicsSteps; }
  static void describe(TypeBuilder<Mover>&) {}
};

class AdvertPause : public GameTest {
 protected:
  AdvertPause() {
    showWaitingAdvertCards(engine);  // so each request shows
  }
  // Level 2 with a countdown long enough for the whole test.
  void playLongLevel() {
    gameState(engine).Level_No = 2;
    engine.scenes().loadNow("Gameplay");
    gameState(engine).gameplayHandler->GameLevel[1].Timer = 300;
    engine.frame(kFrame);
  }
  GameSystem& hud() { return *world().findComponent<GameSystem>(true); }
  float countdown() { return world().findComponent<GameTimer>(true)->finalcountdown; }
  std::string shownTime() {
    GameObject* o = find("VUICanvas/Timer");
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<no timer text>";
  }
  void closeCard() {
    std::string error;
    GameObject* close = find("AdCanvas/Card/CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->getComponent<Button>()->press(error)) << error;
  }
};

TEST_F(AdvertPause, CardStopsTheCountdownAndClosingItResumesPlayAsItWas) {
  struct Case {
    const char* what;
    bool pausedFirst;
    int music;  // 1: the player keeps the sound off
  };
  const Case cases[] = {
      {"playing", false, 0},
      {"on the player's pause screen", true, 0},
      {"playing with the music off", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.prefs().setInt(PrefKeys::music, c.music);
    playLongLevel();
    Mover& fighter = world().createObject("Fighter").addComponent<Mover>();
    seconds(5.0);
    if (c.music == 1) audio().setPaused(true);  // as the menu leaves it for music "1"
    if (c.pausedFirst) hud().Paused();
    const double scale = engine.time().timeScale();
    const bool paused = hud().isPaused;
    const bool audioPaused = audio().paused();
    const float clock = countdown();
    const std::string shown = shownTime();
    const Vec3 place = fighter.transform().position();
    const int steps = fighter.physicsSteps;

    advertising().ShowFullScreenAd();
    ASSERT_TRUE(advertising().currentCard());
    const double gameTime = engine.time().time();
    seconds(20.0);
    EXPECT_TRUE(find("AdCanvas/Card")->activeInHierarchy());
    EXPECT_DOUBLE_EQ(engine.time().time(), gameTime);  // not even the pause's slow motion
    EXPECT_FLOAT_EQ(countdown(), clock);
    EXPECT_EQ(shownTime(), shown);
    EXPECT_EQ(fighter.transform().position(), place);
    EXPECT_EQ(fighter.physicsSteps, steps);
    EXPECT_TRUE(audio().held());
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), scale);  // the game's own settings untouched
    EXPECT_EQ(hud().isPaused, paused);
    EXPECT_EQ(audio().paused(), audioPaused);

    closeCard();
    frames(1);
    EXPECT_FALSE(advertising().currentCard());
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), scale);
    EXPECT_EQ(hud().isPaused, paused);
    EXPECT_EQ(audio().paused(), audioPaused);
    EXPECT_FALSE(audio().held());
    EXPECT_EQ(find("PanelsCanvas/PauseScreen")->activeSelf(), c.pausedFirst);
    seconds(3.0);
    if (c.pausedFirst) {
      EXPECT_FLOAT_EQ(countdown(), clock);  // still the player's slow-motion pause
      hud().OnResumePressed();
      seconds(3.0);
    }
    EXPECT_LT(countdown(), clock);
    EXPECT_NE(shownTime(), shown);
    EXPECT_GT(fighter.transform().position().x, place.x);
    EXPECT_GT(fighter.physicsSteps, steps);
    audio().setPaused(false);
  }
}

// The rewarded video over the level-complete screen holds play the same way.
TEST_F(AdvertPause, RewardedVideoHoldsPlayUntilItCloses) {
  playLongLevel();
  hud().Multiplay2();
  ASSERT_TRUE(advertising().currentCard());
  const double gameTime = engine.time().time();
  seconds(6.0);
  EXPECT_DOUBLE_EQ(engine.time().time(), gameTime);
  closeCard();
  frames(2);
  EXPECT_GT(engine.time().time(), gameTime);
  EXPECT_EQ(engine.prefs().getInt("TotalCash", 0), 1000);  // watched to its end: paid
}

// The hero is destroyed by the loss; the way out must not take that for a broken set-up.
TEST_F(AdvertPause, RetryAfterAShownAdvertSetsTheHeroUpWithoutComplaint) {
  playLongLevel();
  seconds(2.0);
  hud().LevelFailed();
  ASSERT_FALSE(find("PanelsCanvas/LevelFailedScreen") == nullptr);
  std::string error;
  ASSERT_TRUE(find("PanelsCanvas/LevelFailedScreen/RestartButton")->getComponent<Button>()->press(error)) << error;
  ASSERT_TRUE(advertising().currentCard());
  const int loads = engine.scenes().loadsCompleted();
  seconds(10.0);
  // The 3 s to the reload are play time, and play is held while the card is up.
  EXPECT_EQ(engine.scenes().loadsCompleted(), loads);
  closeCard();
  seconds(3.1);
  ASSERT_EQ(engine.scenes().loadsCompleted(), loads + 1);
  EXPECT_EQ(engine.scenes().activeScene(), "Gameplay");
  EXPECT_EQ(engine.log().countContaining("is missing from the scene"), 0u);
  GameObject* hero = gameState(engine).gameplayHandler->chosenHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->activeInHierarchy());
  EXPECT_EQ(hud().Player, hero->ref());
}

}  // namespace
}  // namespace cb::test
