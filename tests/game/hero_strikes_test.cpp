/*
 * Drives the hero's animator and input in a played level and checks, frame by frame, when his
 * striking colliders are live. Swings are started by animator triggers, and the limb colliders are
 * then read to see that they open for the blow and close after it, even when a fall cuts the swing
 * short. The landing tests follow a jump from the button to the impact, using the impact collider
 * and counted copies of marked effects as evidence. Each test calls play() first, since the hero,
 * motor and animator pointers are null until then.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/physics/box_collider.h"
#include "game/combat/fighter_animator_controllers.h"
#include "tests/game/hero_fixture.h"

namespace cb::test {
namespace {

using HeroStrikes = HeroTest;

// `limb` is an index into the test's `limbs` array, so the two have to keep the same order.
struct Swing {
  const char* state;
  SwingTiming timing;
  std::size_t limb;  // L_Arm, R_Arm, L_Leg, R_Leg
};

TEST_F(HeroStrikes, EachSwingHasOnlyItsOwnLimbLiveAndOnlyThroughTheBlow) {
  play();
  const Swing swings[] = {{"punchL", HeroMoves::kPunch, 0}, {"punchR", HeroMoves::kPunch, 1},
                          {"kickL", HeroMoves::kKick, 2}, {"kickR", HeroMoves::kKick, 3}};
  const std::array<ObjectRef, 4> limbs{motor->L_Arm, motor->R_Arm, motor->L_Leg, motor->R_Leg};
  for (const Swing& s : swings) {
    SCOPED_TRACE(s.state);
    anim->SetTrigger(s.state);
    int liveFrames = 0;
    bool othersLive = false;
    // 90 frames are 1.5 s, time for the swing to end and the animator to return to Grounded before
    // the next trigger.
    for (int f = 0; f < 90; ++f) {
      frames(1);
      for (std::size_t l = 0; l < limbs.size(); ++l) {
        if (!colliderOn(limbs[l])) continue;
        if (l == s.limb) ++liveFrames; else othersLive = true;
      }
    }
    const float blow = s.timing.strikeEnd - s.timing.strikeStart;
    // Seconds become frames at 60 a second: a blow of 0.2 s would be 12 frames, and 10 to 14 would
    // pass. The slack takes in switches that fall between frames.
    EXPECT_NEAR(liveFrames, blow * 60.0f, 2.0f);
    EXPECT_FALSE(othersLive);
    EXPECT_FALSE(colliderOn(limbs[s.limb])) << "off after the swing";
    EXPECT_EQ(anim->currentState(), "Grounded");
  }
}

TEST_F(HeroStrikes, AFallThatCutsASwingShortLeavesNoLimbLive) {
  play();
  anim->SetTrigger("punchL");
  // The swing is cut while its collider is on, so entering Dead has to switch the limb off without
  // waiting for the end of the blow.
  frames(14);  // into the blow
  ASSERT_TRUE(colliderOn(motor->L_Arm));
  anim->SetBool("isDead", true);
  frames(2);
  EXPECT_EQ(anim->currentState(), "Dead");
  EXPECT_FALSE(colliderOn(motor->L_Arm));
}

TEST_F(HeroStrikes, AllColliderDisableSwitchesEveryLimbOffWhateverItsState) {
  play();
  const char* enables[] = {"L_Arm_collider_enable", "R_Arm_collider_enable", "L_Kick_collider_enable",
                           "R_Kick_collider_enable"};
  // Each bit of the mask stands for one limb, so 0 to 15 covers every mix of on and off. Mask 5,
  // for example, has bits 0 and 2 set and enables the left arm and the left kick.
  for (int mask = 0; mask < 16; ++mask) {
    for (int l = 0; l < 4; ++l) {
      if (mask & (1 << l)) {
        std::string error;
        ASSERT_TRUE(motor->callOperation(enables[l], {}, error)) << error;
      }
    }
    std::string error;
    // Called by name with no arguments, as the enables are; `error` carries the reason if the call
    // is refused.
    ASSERT_TRUE(motor->callOperation("All_collider_disable", {}, error)) << error;
    for (ObjectRef limb : {motor->L_Arm, motor->R_Arm, motor->L_Leg, motor->R_Leg}) {
      EXPECT_FALSE(colliderOn(limb)) << "mask " << mask;
    }
  }
}

TEST_F(HeroStrikes, AMissingLimbStopsOnlyItsOwnSwitch) {
  play();
  // The left arm goes, so the motor holds a reference to nothing. Its own enable has to do
  // nothing, and the disable of all limbs has to pass over it and still reach the right arm.
  world().destroy(motor->L_Arm);
  frames(1);
  motor->R_Arm_collider_enable();
  motor->L_Arm_collider_enable();
  EXPECT_TRUE(colliderOn(motor->R_Arm));
  motor->All_collider_disable();
  EXPECT_FALSE(colliderOn(motor->R_Arm));
}

TEST_F(HeroStrikes, TheSpecialAttackOpensTheImpactColliderBetweenItsEvents) {
  play();
  anim->SetTrigger("SpecialAttack");
  frames(2);
  EXPECT_EQ(anim->currentState(), "SpecialAttack");
  EXPECT_FALSE(impactOpen());
  // About 1.18 s into the attack the collider is open, and half a second later it is closed again,
  // so both events have to fall inside these windows.
  seconds(1.15);
  EXPECT_TRUE(impactOpen());
  seconds(0.5);
  EXPECT_FALSE(impactOpen());
}

TEST_F(HeroStrikes, AFallenHeroLiesStillWhateverTheStickSays) {
  play();
  anim->SetBool("isDead", true);
  // Taken before any frame runs with the stick pushed, so even a first step would count against
  // the 1 cm allowed below.
  const Vec3 at = hero->transform().position();
  input().setAxis("Vertical", 1.0f);
  tapButton("Jump");
  seconds(1.0);
  input().setAxis("Vertical", 0.0f);
  EXPECT_LT(glm::length(hero->transform().position() - at), 0.01f);
  EXPECT_FALSE(motor->jumpPressed);
}

// ---- landings ----------------------------------------------------------------------------

TEST_F(HeroStrikes, ALandedJumpPlaysOneImpactThatOpensTheColliderForSevenTenths) {
  play();
  markEffects();
  // The template bears the same name but is not counted, so the figure is of copies only.
  const int cracksBefore = copiesNamed("TestCracks");
  tapButton("Jump");
  frames(3);
  ASSERT_TRUE(motor->jumpPressed);
  ASSERT_FALSE(motor->isGrounded());
  int landedAt = -1;
  // The impact collider's opening marks the landing. Two seconds are allowed, and landedAt stays
  // at -1 if it never opens.
  for (int f = 0; f < 120 && landedAt < 0; ++f) {
    frames(1);
    if (impactOpen()) landedAt = f;
  }
  ASSERT_GE(landedAt, 0) << "no landing impact";
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_FALSE(motor->jumpPressed);
  EXPECT_EQ(copiesNamed("TestCracks"), cracksBefore + 1);
  EXPECT_EQ(copiesNamed("TestDust"), 1);
  EXPECT_TRUE(motor->JumpSound->isPlaying());
  // Measured from the landing, the collider is open at 0.65 s and closed at 0.75 s, which brackets
  // the 0.7 s. The last wait makes it 1.15 s, past the dust's one second.
  seconds(0.65);
  EXPECT_TRUE(impactOpen());
  seconds(0.1);
  EXPECT_FALSE(impactOpen());
  seconds(0.4);
  EXPECT_EQ(copiesNamed("TestDust"), 0) << "the dust goes a second after the landing";
  EXPECT_EQ(copiesNamed("TestCracks"), cracksBefore + 1) << "the cracks stay";
}

TEST_F(HeroStrikes, TwoJumpsPlayTwoImpacts) {
  play();
  markEffects();
  for (int jump = 0; jump < 2; ++jump) {
    SCOPED_TRACE(jump);
    // As soon as the motor will take it.
    for (int f = 0; f < 120 && !(motor->isGrounded() && anim->isInState("Grounded")); ++f) frames(1);
    tapButton("Jump");
    frames(3);
    ASSERT_TRUE(motor->jumpPressed);
    // jumpPressed stays set until the landing plays, so its clearing ends the wait, and the impact
    // has to be open in that same frame.
    for (int f = 0; f < 150 && motor->jumpPressed; ++f) frames(1);
    EXPECT_FALSE(motor->jumpPressed);
    EXPECT_TRUE(impactOpen());
  }
  // Cracks are not removed, so two copies mean one for each jump and none played twice.
  EXPECT_EQ(copiesNamed("TestCracks"), 2);
}

TEST_F(HeroStrikes, LandingOnAHumpKeepsTheHeroInTheAirWithNoImpact) {
  play();
  markEffects();
  tapButton("Jump");
  // The hump is put in only once the hero is in the air, so the jump itself starts from plain
  // street.
  seconds(0.4);  // well up
  ASSERT_FALSE(motor->isGrounded());
  GameObject& hump = world().createObject("Hump");
  hump.setTag(HeroMotor::kNoImpactTag);
  const Vec3 at = hero->transform().position();
  // A box 1 m high centred at 0.5 has its top at 1.0, the height the hero should come to rest at.
  hump.transform().setPosition(Vec3(at.x, 0.5f, at.z));
  hump.addComponent<BoxCollider>().size = Vec3(4.0f, 1.0f, 4.0f);
  seconds(2.0);
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.05f) << "it stands on the hump";
  EXPECT_FALSE(motor->isGrounded());
  EXPECT_FALSE(anim->GetBool("OnGround"));
  // With no impact the jump is never finished, so the flag stays set although the hero has stopped
  // falling.
  EXPECT_TRUE(motor->jumpPressed) << "no impact has played";
  EXPECT_FALSE(impactOpen());
  EXPECT_EQ(copiesNamed("TestCracks"), 0);
}

}  // namespace
}  // namespace cb::test
