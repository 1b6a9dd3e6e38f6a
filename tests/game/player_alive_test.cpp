// Restoring the hero goes through the character kit's health. Until combat gives the
// heroes one, the step ends there: nothing pretends the hero was revived.
#include <gtest/gtest.h>

#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

using PlayerAlive = GameTest;

TEST_F(PlayerAlive, HeroWithoutKitHealthIsNotCountedAsRevived) {
  playLevel(2);
  GameplayHandler* director = GameplayHandler::instance.get();
  ASSERT_NE(director, nullptr);
  director->Dead = true;
  world().findComponent<GameSystem>(true)->PlayerAlive();
  EXPECT_TRUE(director->Dead);
  EXPECT_EQ(Log::countContaining("PlayerAlive: the hero carries no kit health component"), 1u);
}

TEST_F(PlayerAlive, MissingHeroEndsTheStepBeforeTheKit) {
  playLevel(2);
  GameplayHandler* director = GameplayHandler::instance.get();
  ASSERT_NE(director, nullptr);
  director->Dead = true;
  engine.prefs().setInt(PrefKeys::SelectedPlayer, 99);
  world().findComponent<GameSystem>(true)->PlayerAlive();
  EXPECT_TRUE(director->Dead);
  EXPECT_EQ(Log::countContaining("\"SelectedPlayer\" 99 is not a hero"), 1u);
  EXPECT_EQ(Log::countContaining("PlayerAlive:"), 0u);
}

}  // namespace
}  // namespace cb::test
