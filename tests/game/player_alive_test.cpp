// Restoring the hero goes through the character kit's health; a hero without one is not
// counted as revived.
#include <gtest/gtest.h>

#include "engine/character/character_health.h"
#include "game/combat/health_controller.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "tests/game/game_fixture.h"
#include "tests/game/hero_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

using PlayerAlive = GameTest;

TEST_F(PlayerAlive, TheHeroGetsBackOnItsFeetThroughTheKitsHealth) {
  playLevel(2);
  GameplayHandler* director = gameState(engine).gameplayHandler.get();
  ASSERT_NE(director, nullptr);
  GameObject& hero = *director->chosenHero();
  hero.getComponent<HealthController>()->HealthDeduct(1000.0f);
  // Set by hand, so that the check below can see the revive clear it.
  director->Dead = true;
  world().findComponent<GameSystem>(true)->PlayerAlive();
  CharacterHealth& kit = *hero.getComponent<CharacterHealth>();
  EXPECT_FLOAT_EQ(kit.currentHealth, GameSystem::kRevivedHealth);
  EXPECT_FALSE(kit.dead);
  EXPECT_FALSE(director->Dead);
  // The kit's values are right as soon as the call returns; the controller's power is read only
  // after a frame, in which it follows the kit.
  frames(1);
  EXPECT_FLOAT_EQ(hero.getComponent<HealthController>()->power, GameSystem::kRevivedHealth);
}

TEST_F(PlayerAlive, HeroWithoutKitHealthIsNotCountedAsRevived) {
  playLevel(2);
  GameplayHandler* director = gameState(engine).gameplayHandler.get();
  ASSERT_NE(director, nullptr);
  // A stand-in hero that carries no kit health.
  director->Player.push_back(world().createObject("Stand-in").ref());
  engine.prefs().setInt(PrefKeys::SelectedPlayer, static_cast<int>(director->Player.size()) - 1);
  director->Dead = true;
  world().findComponent<GameSystem>(true)->PlayerAlive();
  // Dead must stay set, or the level would go on as if a hero had been restored.
  EXPECT_TRUE(director->Dead);
  EXPECT_EQ(engine.log().countContaining("PlayerAlive: the hero carries no kit health component"), 1u);
}

TEST_F(PlayerAlive, MissingHeroEndsTheStepBeforeTheKit) {
  playLevel(2);
  GameplayHandler* director = gameState(engine).gameplayHandler.get();
  ASSERT_NE(director, nullptr);
  director->Dead = true;
  // Changed only after the level has started with a valid hero, so the bad index meets the revive
  // step alone.
  engine.prefs().setInt(PrefKeys::SelectedPlayer, 99);
  world().findComponent<GameSystem>(true)->PlayerAlive();
  EXPECT_TRUE(director->Dead);
  EXPECT_EQ(engine.log().countContaining("\"SelectedPlayer\" 99 is not a hero"), 1u);
  // The missing-kit message starts with this prefix; its absence shows that the step ended at the
  // hero lookup.
  EXPECT_EQ(engine.log().countContaining("PlayerAlive:"), 0u);
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

// Adds nothing to HeroTest; it gives the test below a suite apart from PlayerAlive, which uses
// another fixture.
class RevivedHero : public HeroTest {};

// Revived during his fall, the hero walks again: nothing of his death is left to hold him.
TEST_F(RevivedHero, WalksAgainAndNoLossFollows) {
  play();
  HealthController& health = *hero->getComponent<HealthController>();
  health.HealthDeduct(100000.0f);
  frames(30);
  // Pushes forward for half a second and returns the straight distance covered. The axis is put
  // back to 0 so that no input carries over into the steps between two measurements.
  const auto walked = [&] {
    const Vec3 before = hero->transform().position();
    input().setAxis("Vertical", 1.0f);
    seconds(0.5);
    input().setAxis("Vertical", 0.0f);
    return glm::length(hero->transform().position() - before);
  };
  EXPECT_LT(walked(), 0.05f) << "a fallen hero does not walk";
  hud->PlayerAlive();
  // The same push that moved the fallen hero less than 0.05 must now carry him more than 0.5, so
  // the first result came from the fall and not from missing input.
  EXPECT_GT(walked(), 0.5f);
  seconds(5.0);
  EXPECT_FALSE(hud->levelFailedScreen->activeInHierarchy());
  EXPECT_EQ(hud->levelState(), LevelState::Playing);
}

}  // namespace
}  // namespace cb::test
