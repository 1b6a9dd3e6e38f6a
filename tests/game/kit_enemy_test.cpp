#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/character/mini_map_item.h"
#include "game/combat/melee_enemy_death.h"
#include "game/gameplay/game_timer.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {

namespace {

// Level 4: four gangsters and one brawler driven by the character kit.
class KitEnemy : public CombatTest {
 protected:
  void SetUp() override {
    playLevel(4);
    calm();
    ASSERT_EQ(enemies("Brawler").size(), 1u);
    ASSERT_EQ(gameState(engine).constants.totalEnemies, 5);
  }
  GameObject* brawler() { return enemies("Brawler")[0]; }
  CharacterHealth& kit() { return *brawler()->getComponent<CharacterHealth>(); }
  MeleeEnemyDeath& count() { return *brawler()->getComponent<MeleeEnemyDeath>(); }
  void killTheGangsters() {
    for (GameObject* g : enemies("Gangster")) kill(g);
  }
  bool bannerShown() { return shown(hud().LevelCompText); }
  bool loadingShown() { return shown(hud().LoadingPanel); }
};

TEST_F(KitEnemy, ABlowThroughHealthDeductSticksPastTheKitsPerFrameCopy) {
  health(brawler()).HealthDeduct(50.0f);
  EXPECT_FLOAT_EQ(kit().currentHealth, 130.0f);
  frames(3);
  EXPECT_FLOAT_EQ(health(brawler()).power, 130.0f);
}

// The damage rules raise no hit flag on a kit-driven enemy; it still flinches at each blow.
TEST_F(KitEnemy, EachBlowMakesTheBrawlerFlinchOnceAndRecover) {
  Animator& anim = *brawler()->getComponent<Animator>();
  frames(2);
  EXPECT_FALSE(anim.GetBool("isGettingHit"));
  health(brawler()).HealthDeduct(30.0f);
  frames(2);
  EXPECT_TRUE(anim.GetBool("isGettingHit"));
  EXPECT_TRUE(anim.isInState("hit"));
  seconds(0.6);
  EXPECT_FALSE(anim.GetBool("isGettingHit"));
  EXPECT_FALSE(anim.isInState("hit"));
  kill(brawler());
  frames(2);
  EXPECT_FALSE(anim.GetBool("isGettingHit")) << "a fall is no flinch";
}

TEST_F(KitEnemy, TheKitsOwnValueIsTheAuthorityEveryFrame) {
  kit().currentHealth = 40.0f;  // as the monster's crush writes it
  frames(1);
  EXPECT_FLOAT_EQ(health(brawler()).power, 40.0f);
}

TEST_F(KitEnemy, AFallIsCountedOnceWithinAQuarterSecondHoweverLongItLies) {
  kill(brawler());
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 0);
  seconds(0.26);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 1);
  EXPECT_FALSE(count().EnemyDead);
  EXPECT_TRUE(brawler()->getComponent<MiniMapItem>()->removed);
  EXPECT_EQ(brawler()->getComponent<MeleeAI>()->mode(), MeleeAI::Mode::Dead);
  seconds(5.0);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 1);
  EXPECT_TRUE(brawler());  // it lies where it fell
}

TEST_F(KitEnemy, TheLastCountedStopsTheClockShowsTheBannerThenLoadingThenWins) {
  killTheGangsters();
  seconds(3.1);  // the gangsters' own checks find one still standing
  EXPECT_FALSE(completeScreen());
  kill(brawler());
  seconds(0.26);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 5);
  EXPECT_FALSE(gameState(engine).gameplayHandler->countdown()->enabled());
  EXPECT_TRUE(bannerShown());
  // The count comes at the first search after the fall, at most a quarter second later.
  seconds(2.7);
  EXPECT_TRUE(bannerShown());
  seconds(0.6);
  EXPECT_FALSE(bannerShown());
  EXPECT_TRUE(loadingShown());
  seconds(2.4);
  EXPECT_FALSE(completeScreen());
  seconds(0.4);
  EXPECT_TRUE(completeScreen());
  EXPECT_TRUE(gameState(engine).constants.levelComplete);
  EXPECT_TRUE(hud().levelWon());
}

// A lost level is never won afterwards by a late fall.
TEST_F(KitEnemy, AFallAfterTheLevelIsLostStartsNoCompletion) {
  killTheGangsters();
  heroHealth().HealthDeduct(1000.0f);
  kill(brawler());
  seconds(0.3);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 5);
  EXPECT_FALSE(bannerShown());
  seconds(8.0);
  EXPECT_TRUE(failedScreen());
  EXPECT_FALSE(completeScreen());
  EXPECT_FALSE(hud().levelWon());
}

// The completion decided the level when the last enemy fell: the hero's fall during its
// banners changes nothing.
TEST_F(KitEnemy, AHeroFallingDuringTheCompletionKeepsTheLevelWon) {
  killTheGangsters();
  kill(brawler());
  seconds(1.0);
  EXPECT_TRUE(bannerShown());
  heroHealth().HealthDeduct(1000.0f);
  seconds(6.0);
  EXPECT_TRUE(hud().levelWon());
  EXPECT_TRUE(completeScreen());
  EXPECT_FALSE(failedScreen());
}

TEST_F(KitEnemy, TheBrawlersBlowsGoThroughTheHerosHitGate) {
  MeleeAI& ai = *brawler()->getComponent<MeleeAI>();
  ai.dealDamage(ai, hero(), 9.0f);
  ai.dealDamage(ai, hero(), 9.0f);
  EXPECT_FLOAT_EQ(heroHealth().power, 161.0f);
  EXPECT_FLOAT_EQ(hero().getComponent<CharacterHealth>()->currentHealth, 161.0f);
}

}  // namespace
}  // namespace cb::test
