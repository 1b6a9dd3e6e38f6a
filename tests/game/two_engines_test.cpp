// Two games in one process, ticked in turn: each keeps its own clock, store, input, sound
// and scenes, whatever the other does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/static_registry.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/game_system.h"
#include "game/saved_state/game_data.h"
#include "tests/game/game_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// One complete game with its own engine and an in-memory store. Both games use the same seed, 7,
// so a difference between them comes from what a test does to one of them.
struct Game {
  Engine engine{std::make_unique<MemoryPreferenceStore>(), 7};
  Game() {
    // Input that lasts a single frame, such as the back key, is cleared after each frame. The hook
    // keeps the address of this Game, so the object must stay where it was built.
    engine.addEndOfFrameHook([this] { Input::of(engine).endFrame(); });
    setUpTestGame(engine);
  }
  void play(int levelNo) {
    // The level number has to be in place before the scene loads, because the scene is built for
    // it. The frame afterwards lets the new objects start.
    gameState(engine).Level_No = levelNo;
    engine.scenes().loadNow("Gameplay");
    engine.frame(kFrame);
  }
  // The pointers are good only until an enemy is destroyed; keep an ObjectRef to follow one across
  // frames.
  std::vector<GameObject*> enemies() {
    std::vector<GameObject*> out;
    for (const ObjectRef& r : engine.world().findAllWithTag("Enemy")) {
      if (GameObject* o = r.get()) out.push_back(o);
    }
    return out;
  }
  // Enemies that stand and never strike.
  void calm() {
    for (GameObject* o : enemies()) {
      if (auto* ai = o->getComponent<EnemyAI>()) ai->setEnabled(false);
    }
  }
  // Null when the world has no GameSystem or its Player is gone, so check it before use.
  GameObject* hero() {
    GameSystem* hud = engine.world().findComponent<GameSystem>(true);
    return hud ? hud->Player.get() : nullptr;
  }
  int coins() { return GameData::GetRewardCoin(engine.prefs()); }
  void seconds(double s) { engine.runSeconds(s, kFrame); }
};

class TwoEngines : public ::testing::Test {
 protected:
  // The echo switch is static, so one call covers both engines.
  TwoEngines() { Log::setEcho(false); }
  Game a;
  Game b;
};

TEST_F(TwoEngines, AnEnemyDiesOnItsOwnClockAndPaysItsOwnStore) {
  a.play(1);
  b.play(1);
  a.calm();
  b.calm();
  const std::size_t bEnemies = b.enemies().size();
  ASSERT_FALSE(a.enemies().empty());
  // A reference instead of a pointer, so that the test can ask later whether the enemy has been
  // removed.
  ObjectRef fallen = a.enemies()[0]->ref();
  const int aCoins = a.coins();
  const int bCoins = b.coins();
  HealthController& h = *fallen->getComponent<HealthController>();
  h.HealthDeduct(100000.0f);
  // The component can still be read after the fatal blow, since the enemy stays in the world for
  // kDeathSeconds.
  EXPECT_EQ(a.coins(), aCoins + h.reward);
  EXPECT_EQ(b.coins(), bCoins) << "the reward went to the other game's store";
  EXPECT_EQ(gameState(a.engine).constants.enemiesKilled, 1);
  EXPECT_EQ(gameState(b.engine).constants.enemiesKilled, 0) << "the other game counted the kill";

  // Only the other game is ticked, for longer than the whole delay. With a shared clock the enemy
  // would be gone by now, although its own game has not run a frame since the blow.
  b.seconds(HealthController::kDeathSeconds + 1.0);
  EXPECT_TRUE(fallen) << "the other game's clock removed the enemy";
  a.seconds(HealthController::kDeathSeconds + 0.1);
  EXPECT_FALSE(fallen) << "its own clock did not remove it";
  EXPECT_EQ(b.enemies().size(), bEnemies);
  EXPECT_EQ(b.coins(), bCoins);
}

TEST_F(TwoEngines, TheBackKeyPausesOnlyItsOwnEnginesLevel) {
  a.play(2);
  b.play(2);
  a.seconds(0.5);
  b.seconds(0.5);
  GameSystem* aLevel = a.engine.world().findComponent<GameSystem>(true);
  GameSystem* bLevel = b.engine.world().findComponent<GameSystem>(true);
  ASSERT_TRUE(aLevel && bLevel);
  Input::of(a.engine).pressBack();
  EXPECT_FALSE(Input::of(b.engine).backPressed());
  // The other game goes first, so a key press that leaked across would reach it before the
  // rightful engine could use it up.
  b.engine.frame(kFrame);
  a.engine.frame(kFrame);
  EXPECT_TRUE(aLevel->isPaused);
  EXPECT_FALSE(bLevel->isPaused) << "the other game's back key paused this level";
  // A time scale of 1 shows that the pause did not reach this clock by another way than the
  // isPaused flag.
  EXPECT_EQ(b.engine.time().timeScale(), 1.0);
}

TEST_F(TwoEngines, TheStickMovesOnlyItsOwnEnginesHero) {
  a.play(2);
  b.play(2);
  a.seconds(0.5);
  b.seconds(0.5);
  GameObject* aHero = a.hero();
  GameObject* bHero = b.hero();
  ASSERT_TRUE(aHero && bHero);
  const Vec3 aFrom = aHero->transform().position();
  const Vec3 bFrom = bHero->transform().position();
  Input::of(a.engine).setAxis("Vertical", 1.0f);
  // The frames alternate, so the held stick is there on every tick of the other game too. After 60
  // frames one hero must have gone more than a metre, while the other may shift by less than 5 cm.
  for (int f = 0; f < 60; ++f) {
    a.engine.frame(kFrame);
    b.engine.frame(kFrame);
  }
  EXPECT_GT(glm::length(aHero->transform().position() - aFrom), 1.0f);
  EXPECT_LT(glm::length(bHero->transform().position() - bFrom), 0.05f) << "the other game's stick moved this hero";
}

TEST_F(TwoEngines, EachPlaysTheLevelItWasGiven) {
  a.play(1);
  b.play(3);
  EXPECT_EQ(gameState(a.engine).Level_No, 1);
  EXPECT_EQ(gameState(b.engine).Level_No, 3);
  EXPECT_NE(gameState(a.engine).gameplayHandler.get(), gameState(b.engine).gameplayHandler.get());
  // The same name is looked up in each world and must give that world's own level, not the one
  // loaded last.
  EXPECT_EQ(StaticRegistry::get(a.engine.world(), "LevelSystem.Level_No")->asNumber(), 1.0);
  EXPECT_EQ(StaticRegistry::get(b.engine.world(), "LevelSystem.Level_No")->asNumber(), 3.0);
}

TEST_F(TwoEngines, PausingOneGameLeavesTheOthersClockAndSoundRunning) {
  a.play(2);
  b.play(2);
  GameSystem* hud = a.engine.world().findComponent<GameSystem>(true);
  ASSERT_NE(hud, nullptr);
  hud->Paused();
  EXPECT_TRUE(Audio::of(a.engine).paused());
  EXPECT_FALSE(Audio::of(b.engine).paused());
  // Measured as a difference, because loading the level has already moved the clock on. Under a
  // shared pause, one second of ticking would add less than a second here.
  const double bFrom = b.engine.time().time();
  b.seconds(1.0);
  EXPECT_NEAR(b.engine.time().time() - bFrom, 1.0, 1e-6) << "the other game's pause slowed this clock";
}

TEST_F(TwoEngines, ASceneLoadInOneLeavesTheOtherAlone) {
  a.play(1);
  b.play(1);
  const std::size_t enemies = b.enemies().size();
  a.engine.scenes().loadNow("MenuScene");
  a.seconds(0.5);
  // Ticked after the first game has finished its change of scene, so a load request that went to
  // the wrong engine would have its chance to act here.
  b.engine.frame(kFrame);
  EXPECT_EQ(b.engine.scenes().activeScene(), "Gameplay");
  EXPECT_EQ(b.enemies().size(), enemies);
  EXPECT_NE(b.engine.world().findComponent<GameSystem>(true), nullptr);
}

TEST_F(TwoEngines, AddressesSettingsAndLogLinesStayWithTheirOwnEngine) {
  a.play(1);
  b.play(1);
  // A copy: changing it does nothing until it is set again on the first engine.
  SettingsData elsewhere = Settings::of(a.engine).get();
  elsewhere.appIdentifier = "com.example.other";
  Settings::of(a.engine).set(elsewhere);
  GameSystem* aHud = a.engine.world().findComponent<GameSystem>(true);
  ASSERT_NE(aHud, nullptr);
  // Opens the store page of the app named in the settings, so the recorded address shows which
  // engine's settings were read.
  aHud->BikeStunt();
  EXPECT_EQ(Platform::of(a.engine).openedUrls(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.other"});
  EXPECT_TRUE(Platform::of(b.engine).openedUrls().empty()) << "the other game opened the address";
  EXPECT_EQ(Settings::of(b.engine).get().appIdentifier, "com.citybrawl.game");

  a.engine.scenes().loadNow("MenuScene");
  // Exactly one line: the earlier load of the Gameplay scene does not match this text.
  EXPECT_EQ(a.engine.log().countContaining("scene loaded: MenuScene"), 1u);
  EXPECT_EQ(b.engine.log().countContaining("scene loaded: MenuScene"), 0u) << "the other game's book kept the line";
  // The other game was never asked to open an address, so even the text that goes with opening one
  // must be absent from its log.
  EXPECT_EQ(b.engine.log().countContaining("Platform: opening"), 0u);
}

}  // namespace
}  // namespace cb::test
