/*
 * Checks how a fighter's health answers blows and how the falls of enemies and hero decide a
 * level. Most tests send damage straight to HealthDeduct, move time on by frames or seconds, and
 * then read the fighter's fields, the shared game state, the HUD and the saves. The waits matter,
 * because a fighter accepts blows only about a second apart and the end screens follow the
 * deciding fall by three seconds. The first outcome decided stands: later falls may still be
 * counted, but they do not change it.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/character/mini_map_item.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/saved_state/game_data.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

class HealthAndDamage : public CombatTest {
 protected:
  void SetUp() override {
    playLevel(1);
    calm();
    // The count must be exactly two. With a third enemy standing, the falls of first() and
    // second() would not clear the level.
    ASSERT_EQ(enemies().size(), 2u);
  }
  GameObject* first() { return enemies()[0]; }
  // The list is asked for at each call, and a fallen enemy stays in it until its sequence ends.
  // That is why second() still finds the other enemy a second after the first one fell.
  GameObject* second() { return enemies()[1]; }
};

TEST_F(HealthAndDamage, ASecondBlowWithinTheGateIsIgnoredAndTheNextCountsInFull) {
  HealthController& h = health(first());
  Animator& anim = *first()->getComponent<Animator>();
  h.HealthDeduct(30.0f);
  EXPECT_FLOAT_EQ(h.power, 70.0f);
  // isHit reads the other way round from its name: false means a blow has just landed and the gate
  // is shut, true means the next blow will count.
  EXPECT_FALSE(h.isHit);
  frames(1);
  EXPECT_TRUE(anim.GetBool("isGettingHit"));
  seconds(0.9);
  h.HealthDeduct(30.0f);  // inside the gate: nothing at all
  EXPECT_FLOAT_EQ(h.power, 70.0f);
  // With the single frame and the 0.9 s before, a little over 1.05 s have now passed since the
  // blow, so the gate must open between those two points.
  seconds(0.15);
  EXPECT_TRUE(h.isHit);
  EXPECT_FALSE(anim.GetBool("isGettingHit"));
  h.HealthDeduct(30.0f);
  EXPECT_FLOAT_EQ(h.power, 40.0f);
}

TEST_F(HealthAndDamage, ABlowLargerThanTheHealthLeavesExactlyZeroAndCountsTheKillAtOnce) {
  HealthController& h = health(first());
  const int savedCoins = GameData::GetRewardCoin(engine.prefs());
  h.HealthDeduct(250.0f);
  // The blow of 250 against 100 must stop at 0 and not leave -150.
  EXPECT_EQ(h.power, 0.0f);
  EXPECT_TRUE(h.isDead);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 1);
  EXPECT_FALSE(first()->getComponent<EnemyAI>()->enabled());
  EXPECT_TRUE(first()->getComponent<MiniMapItem>()->removed);
  // The reward goes to two totals: the saved coins, which the text shows, and the HUD's own sum
  // for this level, which starts at 0.
  EXPECT_EQ(GameData::GetRewardCoin(engine.prefs()), savedCoins + h.reward);
  EXPECT_EQ(hud().rewardText->text, std::to_string(savedCoins + h.reward));
  EXPECT_EQ(hud().reward, h.reward);
  EXPECT_FALSE(shown(h.healthBar));
}

TEST_F(HealthAndDamage, ADeadFighterTakesBlowsButNeverDiesTwice) {
  HealthController& h = health(first());
  h.HealthDeduct(500.0f);
  // The gate has to be open again before the second blow. Only then does a false isHit prove that
  // this blow shut it.
  seconds(1.1);
  h.HealthDeduct(10.0f);
  EXPECT_FALSE(h.isHit);  // the gate still closes
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 1);
}

TEST_F(HealthAndDamage, TheLevelIsWonThreeSecondsAfterTheLastEnemyFalls) {
  hud().levelReward = 300;
  const int perEnemy = health(first()).reward;
  kill(first());
  kill(second());
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 2);
  EXPECT_EQ(hud().levelState(), LevelState::Won);  // decided by the fall, shown 3 s later
  seconds(2.9);
  EXPECT_FALSE(completeScreen());
  seconds(0.2);
  EXPECT_TRUE(completeScreen());
  EXPECT_TRUE(gameState(engine).constants.levelComplete);
  EXPECT_TRUE(hud().isLevelEnd);
  // The level's bonus joins the rewards of both enemies, which are taken to be equal.
  EXPECT_EQ(hud().reward, 2 * perEnemy + 300);
  frames(1);
  EXPECT_TRUE(enemies().empty());  // each fallen enemy goes with its sequence
}

TEST_F(HealthAndDamage, TheLastTwoFallingASecondApartWinOnceThreeSecondsAfterTheFirst) {
  const int cash = engine.prefs().getInt("TotalCash", 0);
  kill(first());
  seconds(1.0);
  kill(second());
  // The first fall is now 2.9 s old and the second 1.9 s. The screen that appears by 3.1 s is thus
  // timed from the first fall, whose check finds both enemies counted.
  seconds(1.9);
  EXPECT_FALSE(completeScreen());
  seconds(0.2);
  EXPECT_TRUE(completeScreen());
  // This runs past the moment three seconds after the second fall, which must not pay the win
  // coins again.
  seconds(2.0);
  EXPECT_EQ(engine.prefs().getInt("TotalCash", 0), cash + GameSystem::kWinCoins);
}

TEST_F(HealthAndDamage, AnEscapeLevelIsNotWonByKills) {
  gameState(engine).constants.isEscapeLevel = true;
  kill(first());
  kill(second());
  seconds(4.0);
  EXPECT_FALSE(completeScreen());
  EXPECT_FALSE(gameState(engine).constants.levelComplete);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 2);
}

TEST_F(HealthAndDamage, TheHerosFallHidesTheControlsAtOnceAndFailsTheLevelThreeSecondsLater) {
  heroHealth().HealthDeduct(1000.0f);
  // levelComplete says that the level is over, not that it was won: it is set here by a loss.
  EXPECT_TRUE(gameState(engine).constants.levelComplete);
  EXPECT_TRUE(hud().isLevelEnd);
  EXPECT_FALSE(shown(hud().gameplayUI));
  EXPECT_FALSE(shown(hud().touchControlsPanel));
  EXPECT_TRUE(hero().getComponent<CharacterHealth>()->dead);
  seconds(1.0);
  kill(first());  // falls during the hero's three seconds
  kill(second());
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 2);
  seconds(1.9);
  EXPECT_FALSE(failedScreen());
  seconds(0.2);
  EXPECT_TRUE(failedScreen());
  // The enemies fell one second after the hero, so their own three seconds end at 4 s. This wait
  // reaches 5.1 s.
  seconds(2.0);
  EXPECT_FALSE(completeScreen());  // the enemies' own checks find the level over
}

TEST_F(HealthAndDamage, AHeroWhoFallsAfterTheLevelIsOverTakesTheEnemysWayUncounted) {
  hud().Failed();  // time-up decides the level first
  // A reward of its own makes it visible that the hero's fall pays out as an enemy's does, though
  // it is not counted as a kill.
  heroHealth().reward = 7;
  const bool controlsShown = shown(hud().gameplayUI);
  heroHealth().HealthDeduct(1000.0f);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 0);  // the hero is no defeated enemy
  EXPECT_EQ(hud().reward, 7);
  EXPECT_EQ(shown(hud().gameplayUI), controlsShown);
  EXPECT_EQ(hud().ending(), LevelEnding::TimeUp);
  seconds(3.1);
  EXPECT_FALSE(failedScreen());
  EXPECT_FALSE(gameState(engine).gameplayHandler->Player[0]);  // gone with its sequence
}

TEST_F(HealthAndDamage, TheHerosBarFollowsEveryAcceptedBlow) {
  // The hero starts with 170, so a blow of 85 leaves half.
  heroHealth().HealthDeduct(85.0f);
  EXPECT_FLOAT_EQ(hud().PlayerHealthBar->fillAmount, 85.0f / 170.0f);
  EXPECT_FLOAT_EQ(hero().getComponent<CharacterHealth>()->currentHealth, 85.0f);
}

// An enemy's bar is an image with a fill, or a plain object whose x scale shows the rest.
TEST_F(HealthAndDamage, AnEnemyBarShrinksByFillOrByItsXScaleAlone) {
  HealthController& plain = health(first());
  plain.HealthDeduct(25.0f);
  const Vec3 scale = plain.healthBar->transform().localScale;
  // The x scale becomes the share of health left, 75 of 100, and is not multiplied into the old
  // scale. The other two axes keep their 1.0098.
  EXPECT_FLOAT_EQ(scale.x, 0.75f);
  EXPECT_FLOAT_EQ(scale.y, 1.0098f);
  EXPECT_FLOAT_EQ(scale.z, 1.0098f);

  HealthController& filled = health(second());
  Image& image = filled.healthBar->addComponent<Image>();
  image.filled = true;
  filled.HealthDeduct(60.0f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(filled.healthBar->transform().localScale.x, 1.0f);
}

TEST_F(HealthAndDamage, AMissingOwnBrainLowersPowerOnlyWithNoGateAndNoDeath) {
  GameObject* enemy = first();
  enemy->getComponent<EnemyAI>()->setEnabled(true);
  // A stand-in fighter with no EnemyAI at all.
  GameObject& dummy = world().createObject("Dummy");
  dummy.setTag("Enemy");
  auto& h = dummy.addComponent<HealthController>();
  h.hud = &hud();
  h.HealthDeduct(40.0f);
  h.HealthDeduct(40.0f);
  // Three blows of 40 in a row, with no time between them, make 120 against 100. All of them
  // count, because no gate shuts, and power stops at 0.
  h.HealthDeduct(40.0f);
  EXPECT_EQ(h.power, 0.0f);
  EXPECT_TRUE(h.isHit);
  EXPECT_FALSE(h.isDead);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 0);
}

TEST_F(HealthAndDamage, ABlowThatIsNotANumberIsNoBlow) {
  HealthController& h = health(first());
  // Subtracting NaN would make power NaN, and every ordering test against NaN is false, so the
  // fighter could not be found dead afterwards. The blow must be turned away before it touches
  // power or the gate.
  h.HealthDeduct(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(h.power, 100.0f);
  EXPECT_TRUE(h.isHit);
}

}  // namespace
}  // namespace cb::test
