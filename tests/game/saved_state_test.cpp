/*
 * Checks the two places where the game keeps state between scenes: the preference store, read and
 * written through GameData, and the values in gameState(engine), which stay in memory while scenes
 * come and go. Tests write through one route and read back after the event that could lose the
 * value, such as a scene load, a reset or a second manager. Loads asked for with load() need
 * frames to take effect, while loadNow() is done when it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/static_registry.h"
#include "game/front_end/menu_system.h"
#include "game/gameplay/game_system.h"
#include "game/saved_state/cross_scene_statics.h"
#include "game/saved_state/game_data.h"
#include "game/saved_state/game_manager.h"
#include "tests/game/game_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

using SavedStateTest = GameTest;

TEST_F(SavedStateTest, GameDataDefaultsOnAFreshInstall) {
  EXPECT_EQ(GameData::GetCurrentMission(engine.prefs()), 1);
  EXPECT_EQ(GameData::GetCurrentLevel(engine.prefs()), 1);
  EXPECT_EQ(GameData::GetRewardCoin(engine.prefs()), 100);
  EXPECT_EQ(GameData::GetwatchVideoreward(engine.prefs()), 100);
  // Checked after the getters have run, since a getter that saved its default would leave the key
  // behind.
  EXPECT_FALSE(engine.prefs().hasKey("currentLevel"));  // reading creates nothing
}

TEST_F(SavedStateTest, GameDataBounds) {
  struct Case {
    const char* what;
    void (*set)(PreferenceStore&, int);
    int (*get)(PreferenceStore&);
    int value;
    int expected;
  };
  // The order matters: an ignored value must leave the one before it, so level 41 expects the 40
  // kept by the row above, and mission 5 expects 4.
  const Case cases[] = {
      {"level 40 is the last one kept", GameData::SetCurrentLevel, GameData::GetCurrentLevel, 40, 40},
      {"level 41 is ignored", GameData::SetCurrentLevel, GameData::GetCurrentLevel, 41, 40},
      {"mission 4 is kept", GameData::SetCurrentMission, GameData::GetCurrentMission, 4, 4},
      {"mission 5 is ignored", GameData::SetCurrentMission, GameData::GetCurrentMission, 5, 4},
      {"mission 0 has no lower bound", GameData::SetCurrentMission, GameData::GetCurrentMission, 0, 0},
      {"reward coins are stored unchanged", GameData::SetRewardCoin, GameData::GetRewardCoin, -25, -25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(engine.prefs(), c.value);
    EXPECT_EQ(c.get(engine.prefs()), c.expected);
  }
}

TEST_F(SavedStateTest, StaticsKeepTheirValuesAcrossLoadsAndResetToLaunchValues) {
  gameState(engine).Level_No = 12;
  gameState(engine).constants.totalEnemies = 5;
  gameState(engine).IsSound = false;
  // IsSound is still expected to be false after the menu has run, so a saved 1 means that the
  // sound is off.
  engine.prefs().setInt(PrefKeys::sound, 1);  // the menu sets both switches from the saved keys when it starts
  gameState(engine).isDouble = true;
  engine.scenes().loadNow("MenuScene");
  engine.scenes().load("LoadingScene");
  frames(2);
  EXPECT_EQ(gameState(engine).Level_No, 12);
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 5);
  EXPECT_FALSE(gameState(engine).IsSound);
  // Launch values are not all zero: levelComplete and both sound switches start true, and
  // selectedMission starts at 1.
  resetCrossSceneStatics(engine);
  EXPECT_EQ(gameState(engine).Level_No, 0);
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 0);
  EXPECT_TRUE(gameState(engine).constants.levelComplete);
  EXPECT_EQ(gameState(engine).constants.selectedMission, 1);
  EXPECT_TRUE(gameState(engine).IsMusic);
  EXPECT_TRUE(gameState(engine).IsSound);
  EXPECT_FALSE(gameState(engine).isDouble);
}

TEST_F(SavedStateTest, StaticsAreReachableByName) {
  // Sets the value by its text name and reads it through the field, which shows that both reach
  // the same storage.
  ASSERT_TRUE(StaticRegistry::set(engine.world(), "LevelSystem.Level_No", Value(3)));
  EXPECT_EQ(gameState(engine).Level_No, 3);
  EXPECT_EQ(StaticRegistry::get(engine.world(), "Constants.levelComplete")->asBool(), true);
}

TEST_F(SavedStateTest, SecondGameManagerRemovesItselfAndTheFirstKeepsWorking) {
  // The scene makes a manager on each load, so loading it twice brings a second one in beside the
  // survivor.
  engine.scenes().registerScene("WithManager", [](World& w) { w.createObject("Manager").addComponent<GameManager>(); });
  engine.scenes().loadNow("WithManager");
  GameManager* first = gameState(engine).gameManager.get();
  ASSERT_NE(first, nullptr);
  engine.scenes().load("WithManager");
  frames(2);
  EXPECT_EQ(gameState(engine).gameManager.get(), first);
  EXPECT_EQ(world().findComponents<GameManager>().size(), 1u);
  // Called on the pointer taken before the second load, which is valid only because the newcomer
  // removed itself and not the first.
  first->ChangeScene("MenuScene");
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene(), "MenuScene");
  EXPECT_EQ(gameState(engine).gameManager.get(), first);  // survives the load
}

TEST_F(SavedStateTest, KeyFamiliesUseDecimalIndicesWithoutLeadingZeros) {
  // Saved keys are found by exact text, so "PurchasedCar00" would be a different key and lose what
  // was bought.
  EXPECT_EQ(PrefKeys::PurchasedCar(0), "PurchasedCar0");
  EXPECT_EQ(PrefKeys::PlayerLock(12), "PlayerLock12");
  EXPECT_EQ(PrefKeys::Card("1"), "P1");
}

}  // namespace
}  // namespace cb::test
