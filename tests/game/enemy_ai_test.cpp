/*
 * Drives an enemy's brain frame by frame and checks when it sees, chases, strikes, turns and
 * switches its limb colliders. The fixture builds a bare hero and enemy with a real animator;
 * tests place the hero, run frames and read the outcome from the animator's flags, the component's
 * isAttacking and the colliders. The two isAttacking flags differ: on the component, true means
 * ready to strike, while on the animator it marks one of the three attacks.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/animation/animator.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/scenes/fighter_animators.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

// A hero and one enemy on open ground, sighting at 12 m, striking at 1.6 m.
class EnemyBehaviour : public GameTest {
 protected:
  // The limbs must be children of the enemy before the fields are filled, as both the fields and
  // limbOn() find them by name. Their colliders start disabled, so a test can see one being armed.
  // Player is left unset, so the AI has to find the hero by itself.
  EnemyBehaviour() {
    GameObject& h = world().createObject("Hero");
    h.setTag("Player");
    heroHealth = &h.addComponent<HealthController>();
    heroHealth->isPlayer = true;
    hero = &h;
    GameObject& e = world().createObject("Gangster");
    e.setTag("Enemy");
    anim = &e.addComponent<Animator>();
    anim->controller = enemyAnimator({}, {}, world().log());
    for (const char* name : {"L_Arm", "R_Arm", "Leg"}) {
      GameObject& limb = world().createObject(name, e.ref());
      limb.addComponent<SphereCollider>().isTrigger = true;
      limb.getComponent<SphereCollider>()->setEnabled(false);
    }
    ai = &e.addComponent<EnemyAI>();
    ai->followThreshold = 12.0f;
    ai->attackThreshold = 1.6f;
    ai->L_Arm = e.transform().find("L_Arm");
    ai->R_Arm = e.transform().find("R_Arm");
    ai->Leg = e.transform().find("Leg");
    enemy = &e;
  }
  void heroAt(Vec3 p) { hero->transform().setPosition(p); }
  bool flag(const char* name) { return anim->GetBool(name); }
  // Strikes started over the next n frames.
  int strikesOver(int n) {
    int strikes = 0;
    for (int i = 0; i < n; ++i) {
      // A strike shows as isAttacking falling from true to false across one frame. Readings of
      // true, false, false, true, false over four frames count as two strikes.
      const bool ready = ai->isAttacking;
      frames(1);
      if (ready && !ai->isAttacking) ++strikes;
    }
    return strikes;
  }
  bool limbOn(const char* name) { return enemy->transform().find(name)->getComponent<SphereCollider>()->enabled(); }

  GameObject* hero = nullptr;
  GameObject* enemy = nullptr;
  HealthController* heroHealth = nullptr;
  Animator* anim = nullptr;
  EnemyAI* ai = nullptr;
};

TEST_F(EnemyBehaviour, SightUsesTheFullDistanceInThreeDimensions) {
  struct Case {
    Vec3 hero;
    bool alert;
  };
  const std::array<Case, 4> cases{{
      {{0.0f, 0.0f, 11.9f}, true},
      {{0.0f, 0.0f, 12.1f}, false},
      {{0.0f, 9.0f, 8.0f}, false},  // 8 m away on the ground, but 12.04 m in a straight line
      {{0.0f, 6.0f, 8.0f}, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero at " << c.hero.y << " up, " << c.hero.z << " along");
    // Alertness latches, so without this reset the first case, which raises it, would make the
    // 12.1 m case fail.
    ai->isAlert = false;
    heroAt(c.hero);
    frames(1);
    EXPECT_EQ(ai->isAlert, c.alert);
  }
}

TEST_F(EnemyBehaviour, OnceAlertItChasesHoweverFarTheHeroRuns) {
  heroAt({0.0f, 0.0f, 10.0f});
  frames(1);
  heroAt({0.0f, 0.0f, 150.0f});
  frames(30);
  EXPECT_TRUE(ai->isAlert);
  EXPECT_TRUE(flag("isRunning"));
  EXPECT_FALSE(flag("isIdle"));
  EXPECT_FALSE(flag("isAttacking"));
}

TEST_F(EnemyBehaviour, StrikingRangeIsMeasuredOnTheGroundSoAHeroOnARoofAboveIsInReach) {
  // Five metres is inside sight but out of reach, so this frame alerts without a strike. The next
  // spot is 8.06 m off in a straight line but 1 m on the ground, under the 1.6 m limit.
  heroAt({0.0f, 0.0f, 5.0f});
  frames(1);  // alert
  heroAt({0.0f, 8.0f, 1.0f});
  EXPECT_EQ(strikesOver(1), 1);
}

TEST_F(EnemyBehaviour, StrikesComeAtMostOnceASecondWithIdleBetween) {
  heroAt({0.0f, 0.0f, 1.0f});
  heroHealth->power = 100.0f;
  // This strike is the one added in the last check, which therefore covers 1 + 1 + 127 = 129
  // frames.
  EXPECT_EQ(strikesOver(1), 1);
  EXPECT_FALSE(flag("isRunning"));
  frames(1);
  EXPECT_TRUE(flag("isIdle"));  // cooling in range
  EXPECT_FALSE(flag("isAttacking"));
  // 0 s, 1 s, 2 s: three strikes in just over two seconds.
  EXPECT_EQ(strikesOver(127) + 1, 3);
}

TEST_F(EnemyBehaviour, RunningIsNotClearedWhileItIdlesInRangeOnlyWhenAStrikeStarts) {
  heroAt({0.0f, 0.0f, 6.0f});
  frames(1);
  EXPECT_TRUE(flag("isRunning"));
  // Faking the cooldown puts the enemy in range but not ready, the case that raises isIdle and
  // leaves isRunning alone. DisableisAttack() then makes it ready again, and the strike in the
  // next frame clears isRunning.
  ai->isAttacking = false;  // the last strike was less than a second ago
  heroAt({0.0f, 0.0f, 1.0f});
  frames(1);
  EXPECT_TRUE(flag("isIdle"));
  EXPECT_TRUE(flag("isRunning"));
  ai->DisableisAttack();
  frames(1);
  EXPECT_FALSE(flag("isRunning"));
}

TEST_F(EnemyBehaviour, ADeadHeroIsNotStruckButStillFaced) {
  heroHealth->power = 0.0f;
  heroAt({1.2f, 0.0f, 0.0f});  // to the enemy's right; it faces +z
  // Facing +z gives a forward x of 0 and a turn to the right raises it; a rise of 0.3 is a turn of
  // roughly 17 degrees.
  const float before = enemy->transform().forward().x;
  EXPECT_EQ(strikesOver(120), 0);
  EXPECT_TRUE(flag("isIdle"));
  EXPECT_GT(enemy->transform().forward().x, before + 0.3f);
}

TEST_F(EnemyBehaviour, AHeroWithoutHealthStopsTheStepAtTheRangeTest) {
  GameObject& plain = world().createObject("Plain");
  plain.setTag("Player");
  // At 1 m this target is well within reach, so the missing HealthController is what holds the
  // strikes back.
  ai->Player = plain.ref();
  plain.transform().setPosition({0.0f, 0.0f, 1.0f});
  EXPECT_EQ(strikesOver(5), 0);
}

TEST_F(EnemyBehaviour, TheThreeAttacksComeAboutEquallyOften) {
  std::array<int, 3> seen{};
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    // No frame runs in this loop, so the animator cannot use up the triggers and each draw has to
    // clear them itself. A leftover flag would be counted again and push the sum past 3000.
    anim->SetBool("isAttacking", false);
    anim->ResetTrigger("leftPunch");
    anim->ResetTrigger("rightPunch");
    ai->Attack();
    if (flag("isAttacking")) ++seen[0];
    if (flag("leftPunch")) ++seen[1];
    if (flag("rightPunch")) ++seen[2];
  }
  EXPECT_EQ(seen[0] + seen[1] + seen[2], kDraws);
  // An even split gives 1000 each with a standard deviation of about 26, so a margin of 100 is
  // nearly four deviations wide.
  for (int n : seen) EXPECT_NEAR(n, kDraws / 3, 100);
}

TEST_F(EnemyBehaviour, ColliderSwitchesArmOneLimbEachAndDisarmAll) {
  ai->L_Arm_collider_enable();
  EXPECT_TRUE(limbOn("L_Arm"));
  EXPECT_FALSE(limbOn("R_Arm"));
  ai->R_Arm_collider_enable();
  ai->Leg_collider_enable();
  ai->R_Arm_collider_disable();
  EXPECT_FALSE(limbOn("R_Arm"));
  EXPECT_TRUE(limbOn("Leg"));
  ai->All_colliders_disable();
  EXPECT_FALSE(limbOn("L_Arm"));
  EXPECT_FALSE(limbOn("Leg"));
}

// The swing's own events arm the fist for the blow and disarm it after.
TEST_F(EnemyBehaviour, APunchArmsItsFistOnlyDuringTheSwing) {
  heroAt({0.0f, 0.0f, 50.0f});  // out of sight: only the test's punch
  anim->SetTrigger("leftPunch");
  bool armed = false;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    // The reading is latched because the fist is live for just part of the 60 frames and must be
    // off again when they end.
    armed = armed || limbOn("L_Arm");
  }
  EXPECT_TRUE(armed);
  EXPECT_FALSE(limbOn("L_Arm"));
  EXPECT_FALSE(limbOn("R_Arm"));
}

// A swing cut short by a flinch or a fall never leaves a fist armed.
TEST_F(EnemyBehaviour, AFlinchOrAFallDisarmsEveryLimb) {
  heroAt({0.0f, 0.0f, 50.0f});
  // Inside this loop the variable hides the fixture's flag() method.
  for (const char* flag : {"isGettingHit", "isDead"}) {
    SCOPED_TRACE(flag);
    ai->L_Arm_collider_enable();
    ai->Leg_collider_enable();
    anim->SetBool(flag, true);
    frames(1);
    EXPECT_FALSE(limbOn("L_Arm"));
    EXPECT_FALSE(limbOn("Leg"));
    // Lowering the flag and running 40 frames gives the animator time to leave the flinch before
    // the next pass raises the other flag.
    anim->SetBool(flag, false);
    frames(40);
  }
}

}  // namespace
}  // namespace cb::test
