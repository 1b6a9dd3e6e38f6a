// A level ends once: the first ending to start decides it, and every ending that comes later
// pays nothing, shows nothing and saves nothing.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/gameplay/game_timer.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// Tests start a level with begin(), set endings off in a chosen order, then read the result from
// the level state, the screen shown and the saved keys.
class OneOutcome : public CombatTest {
 protected:
  // Level 2 (no story), its clock set to `timer` seconds, its enemies calmed.
  void begin(int timer) {
    // Level_No counts from 1 and GameLevel from 0, so level 2 is the entry GameLevel[1] below.
    gameState(engine).Level_No = 2;
    engine.prefs().setInt(PrefKeys::SelectedPlayer, 0);
    engine.scenes().loadNow("Gameplay");
    // Set after the load, because the handler belongs to the loaded level, and before its first
    // frame. With a Timer of 0 no time-up comes, however long a case runs.
    gameState(engine).gameplayHandler->GameLevel[1].Timer = timer;
    engine.frame(kFrame);
    calm();
    // With no enemies killEveryEnemy() would do nothing and no win would start, so an empty level
    // is reported here.
    ASSERT_FALSE(enemies().empty());
  }
  void killEveryEnemy() {
    for (GameObject* o : enemies()) kill(o);
  }
  int cash() { return engine.prefs().getInt(PrefKeys::TotalCash, 0); }
  int savedLevel() { return engine.prefs().getInt(PrefKeys::level, 0); }
};

// All cases share one preference store and start from 500 coins and saved level 2. A win must
// leave exactly 1500 and 3, so a second payout shows as a larger sum, and a loss must leave both
// as they were.
TEST_F(OneOutcome, TheFirstEndingToStartDecidesAndTheOthersChangeNothing) {
  struct Case {
    const char* race;
    int timer;
    std::function<void()> play;
    LevelState outcome;
  };
  const Case cases[] = {
      {"kills during time-up", 2,
       [this] {
         seconds(2.1);  // the clock has run out: the 7 s of time-up run
         // The win would be due at about 2.1 + 3 = 5.1 s and the time-up ends at about 2 + 7 = 9
         // s. The loss must hold although the win's sequence would finish first.
         killEveryEnemy();
         seconds(3.5);  // the kills' 3 s pass inside time-up
       },
       LevelState::Lost},
      {"the hero's fall during the win's 3 s", 0,
       [this] {
         killEveryEnemy();
         seconds(1.0);
         heroHealth().HealthDeduct(100000.0f);
       },
       LevelState::Won},
      {"time-up during the win's 3 s", 0,
       [this] {
         killEveryEnemy();
         seconds(1.0);
         hud().Failed();
       },
       LevelState::Won},
      {"the clock running out during the win's 3 s", 3,
       [this] {
         // The win starts at 1.5 s and shows at about 4.5 s, so the 3 s clock reaches its end
         // halfway through it.
         seconds(1.5);
         killEveryEnemy();
       },
       LevelState::Won},
      {"two End calls", 0,
       [this] {
         gameState(engine).gameplayHandler->End();
         gameState(engine).gameplayHandler->End();
         // The loop sets levelReward to 300 before play() runs, so a bonus added twice would read
         // 600 here.
         EXPECT_EQ(hud().reward, 300) << "the level's bonus is added once";
       },
       LevelState::Won},
      {"Failed and LevelFailed after a win", 0,
       [this] {
         hud().LevelComplete();
         hud().Failed();
         hud().LevelFailed();
       },
       LevelState::Won},
      {"End and LevelComplete during the hero's fall", 0,
       [this] {
         heroHealth().HealthDeduct(100000.0f);
         seconds(1.0);
         gameState(engine).gameplayHandler->End();
         hud().LevelComplete();
       },
       LevelState::Lost},
      {"kills and End after the loss shows", 0,
       [this] {
         heroHealth().HealthDeduct(100000.0f);
         seconds(3.5);
         killEveryEnemy();
         // Longer than the 3 s a win by kills takes, so a win wrongly started by them would show
         // before End() is tried as well.
         seconds(3.5);
         gameState(engine).gameplayHandler->End();
       },
       LevelState::Lost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.race);
    // Written again for each case, since a won case leaves 1500 coins and level 3 behind.
    engine.prefs().setInt(PrefKeys::Addlevel, 2);
    engine.prefs().setInt(PrefKeys::level, 2);
    engine.prefs().setInt(PrefKeys::TotalCash, 500);
    begin(c.timer);
    hud().levelReward = 300;
    c.play();
    seconds(10.0);  // every sequence that was started has run out
    const bool won = c.outcome == LevelState::Won;
    EXPECT_EQ(hud().levelState(), c.outcome);
    EXPECT_EQ(completeScreen(), won);
    EXPECT_EQ(failedScreen(), !won);
    EXPECT_EQ(cash(), won ? 1500 : 500);
    EXPECT_EQ(savedLevel(), won ? 3 : 2);
    // isFailed is set while a time-up runs; after the 10 s it is off again, even in the case that
    // time-up decided.
    EXPECT_FALSE(hud().isFailed);
  }
}

TEST_F(OneOutcome, ARevivedHeroPlaysOnAndTheLevelCanStillBeWon) {
  begin(0);
  HealthController& health = heroHealth();
  health.HealthDeduct(100000.0f);
  ASSERT_EQ(hud().levelState(), LevelState::Lost);
  // Still inside the fall: the loss screen is not up yet, and once it is, PlayerAlive() no longer
  // revives.
  seconds(1.0);
  hud().PlayerAlive();
  EXPECT_EQ(hud().levelState(), LevelState::Playing);
  EXPECT_FALSE(gameState(engine).constants.levelComplete);
  EXPECT_FALSE(hud().isLevelEnd);
  EXPECT_FALSE(health.isDead);
  // The death is held in three places, the controller, the kit's health and the animator's
  // parameter, and the revive has to clear each of them.
  EXPECT_FALSE(hero().getComponent<CharacterHealth>()->dead);
  EXPECT_FALSE(hero().getComponent<Animator>()->GetBool("isDead"));
  EXPECT_TRUE(shown(hud().gameplayUI));
  EXPECT_TRUE(shown(hud().touchControlsPanel));
  seconds(5.0);
  EXPECT_FALSE(failedScreen());  // no loss follows the revive
  // The level is being played again: its kills still win it.
  killEveryEnemy();
  seconds(3.1);
  EXPECT_TRUE(completeScreen());
  EXPECT_EQ(cash(), 1000);
}

TEST_F(OneOutcome, NoReviveOnceTheLossShowsOrForAnotherEnding) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"after the loss screen", [this] {
         heroHealth().HealthDeduct(100000.0f);
         seconds(3.5);
       }},
      {"during time-up", [this] { hud().Failed(); }},
  };
  for (const auto& [what, play] : cases) {
    SCOPED_TRACE(what);
    begin(0);
    play();
    // The call must be refused in both cases, so the state stays Lost. The 8 s that follow outlast
    // the 7 s of time-up, which brings up the failed screen in the second case too.
    hud().PlayerAlive();
    EXPECT_EQ(hud().levelState(), LevelState::Lost);
    seconds(8.0);
    EXPECT_TRUE(failedScreen());
  }
}

TEST_F(OneOutcome, AHeroRevivedAfterTheClockRanOutMeetsTheTimeUp) {
  begin(2);
  heroHealth().HealthDeduct(100000.0f);
  seconds(2.5);  // the clock runs out while he lies there: the fall decided first
  ASSERT_TRUE(gameState(engine).gameplayHandler->countdown()->timeIsUp());
  EXPECT_EQ(hud().ending(), LevelEnding::HeroFell);
  hud().PlayerAlive();
  // No frame runs after the revive, so PlayerAlive() itself must notice the spent clock and start
  // the time-up.
  EXPECT_EQ(hud().ending(), LevelEnding::TimeUp);
  EXPECT_TRUE(hud().isFailed);
}

TEST_F(OneOutcome, AWinWithTheHeroGoneStillSavesAndPays) {
  engine.prefs().setInt(PrefKeys::Addlevel, 2);
  begin(0);
  // The hero is destroyed and a frame passes before End(), so the win has to save and pay without
  // him.
  world().destroy(hero().ref());
  frames(1);
  gameState(engine).gameplayHandler->End();
  EXPECT_TRUE(completeScreen());
  EXPECT_EQ(cash(), 1000);
  EXPECT_EQ(savedLevel(), 3);
  EXPECT_EQ(engine.prefs().getInt(PrefKeys::Addlevel, 0), 3);
}

}  // namespace
}  // namespace cb::test
