#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/character/motor_fixture.h"

namespace cb::test {
namespace {

using WalkerTest = MotorTest<>;

TEST_F(WalkerTest, SettlesOnTheStreetAfterAFallAndCountsOneLanding) {
  walker(Vec3(0.0f, 6.0f, 0.0f));
  frames(2);
  EXPECT_FALSE(motor->isGrounded());
  EXPECT_LT(animator().GetFloat("Jump"), 0.0f) << "falling drives Jump below 0";
  seconds(2.0);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  EXPECT_EQ(motor->landingCount(), 1);
  EXPECT_TRUE(animator().GetBool("OnGround"));
  EXPECT_EQ(animator().currentState(), "Grounded");
}

TEST_F(WalkerTest, AFallFromHighAtFullSpeedNeverGoesThroughTheStreet) {
  walker(Vec3(0.0f, 120.0f, 0.0f));
  for (int i = 0; i < 60 * 6; ++i) {
    frames(1);
    ASSERT_GE(feet().y, -0.02f) << "frame " << i;
  }
  EXPECT_TRUE(motor->isGrounded());
}

TEST_F(WalkerTest, StandingOnTheStreetIsNoLanding) {
  walker(Vec3(0.0f));
  seconds(1.0);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_EQ(motor->landingCount(), 0);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
}

TEST_F(WalkerTest, RunsWhereTheStickPointsAndTurnsToFaceIt) {
  walker(Vec3(0.0f));
  stick(0.0f, 1.0f);
  seconds(1.0);
  EXPECT_GT(feet().z, 3.0f);
  EXPECT_NEAR(feet().x, 0.0f, 0.05f);
  EXPECT_GT(animator().GetFloat("Forward"), 0.9f);
  // Sideways: the stick's right is the view's right, which for a view along +z is -x.
  stick(1.0f, 0.0f);
  seconds(1.5);
  const Vec3 facing = motor->transform().forward();
  EXPECT_NEAR(facing.x, -1.0f, 0.05f);
  EXPECT_LT(feet().x, -2.0f);
}

// A stick pushed into a corner reads (1, 1): it is full speed, not 1.41 times it.
TEST_F(WalkerTest, TheStickInACornerRunsAtRunSpeedNotFaster) {
  walker(Vec3(0.0f));
  for (const Vec2 corner : {Vec2(1.0f, 1.0f), Vec2(-1.0f, 1.0f), Vec2(1.0f, -1.0f), Vec2(-1.0f, -1.0f)}) {
    SCOPED_TRACE(::testing::Message() << corner.x << ", " << corner.y);
    stick(corner.x, corner.y);
    seconds(1.0);  // turned and up to speed
    const Vec3 from = feet();
    seconds(1.0);
    const Vec3 step = feet() - from;
    const float speed = std::hypot(step.x, step.z);
    EXPECT_LE(speed, motor->runSpeed * 1.02f);
    EXPECT_GE(speed, motor->runSpeed * 0.9f);
  }
}

TEST_F(WalkerTest, FollowsTheCameraNotTheWorld) {
  walker(Vec3(0.0f));
  GameObject& cam = engine.world().createObject("Camera");
  cam.transform().setRotation(quatFromEulerDegrees(Vec3(20.0f, 90.0f, 0.0f)));  // looks along +x, down a little
  motor->cameraTransform = cam.ref();
  stick(0.0f, 1.0f);
  seconds(1.5);
  EXPECT_GT(feet().x, 3.0f);
  EXPECT_NEAR(feet().z, 0.0f, 1.0f) << "no more than the turn takes";
}

// A camera turning behind a running hero does not bend a held push: the push keeps the way
// it had when it began; a fresh push, or one swung well round, reads the view as it is.
TEST_F(WalkerTest, AHeldStickKeepsItsWayWhileTheCameraTurns) {
  walker(Vec3(0.0f));
  GameObject& cam = engine.world().createObject("Camera");
  motor->cameraTransform = cam.ref();
  stick(0.0f, 1.0f);
  seconds(0.5);
  for (int i = 0; i < 60; ++i) {
    cam.transform().setRotation(quatFromEulerDegrees(Vec3(0.0f, 1.5f * static_cast<float>(i), 0.0f)));
    frames(1);
  }
  const Vec3 before = feet();
  seconds(1.0);
  EXPECT_NEAR(feet().x, before.x, 0.05f) << "still along +z, though the camera looks along +x now";
  EXPECT_GT(feet().z, before.z + 3.0f);

  stick(0.0f, 0.0f);
  frames(3);
  stick(0.0f, 1.0f);
  const Vec3 released = feet();
  seconds(1.5);
  EXPECT_GT(feet().x - released.x, 3.0f) << "a new push goes where the camera looks";

  stick(0.0f, 1.0f);
  cam.transform().setRotation(quatFromEulerDegrees(Vec3(0.0f, 0.0f, 0.0f)));
  frames(2);
  stick(-1.0f, 0.0f);  // swung round a quarter without letting go: read afresh, left of +z
  const Vec3 swung = feet();
  seconds(1.5);
  EXPECT_GT(feet().x - swung.x, 3.0f);
}

TEST_F(WalkerTest, StopsAtAWallAndSlidesAlongIt) {
  block("Building", Vec3(0.0f, 5.0f, 3.0f), Vec3(20.0f, 10.0f, 0.5f));
  walker(Vec3(0.0f));
  stick(0.0f, 1.0f);
  seconds(2.0);
  const float face = 3.0f - 0.25f - 0.3f;  // the wall's face less the capsule's radius
  EXPECT_LE(feet().z, face + 0.005f);
  EXPECT_GT(feet().z, face - 0.1f);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f) << "a wall is not climbed";

  // Pushing into it at an angle glides along it.
  const float startX = feet().x;
  for (int i = 0; i < 90; ++i) {
    // Keep pointing 45 degrees off the wall, whichever way the walker now faces.
    stick(0.7f, 0.7f);
    frames(1);
    ASSERT_LE(feet().z, face + 0.005f) << "frame " << i;
  }
  EXPECT_LT(feet().x, startX - 1.5f);
}

// Held, the walker neither runs, turns nor falls, whatever the stick says; a jump pressed
// meanwhile is taken once it goes on.
TEST_F(WalkerTest, AHeldMotorStandsStillInTheAirAndTakesItsJumpAfter) {
  walker(Vec3(0.0f, 2.0f, 0.0f));
  frames(6);
  motor->setHeld(true);
  const Vec3 at = feet();
  const Quat facing = motor->transform().rotation();
  stick(1.0f, 1.0f);
  frames(20);
  EXPECT_EQ(feet(), at) << "no run and no fall";
  EXPECT_EQ(motor->transform().rotation(), facing);
  motor->setHeld(false);
  stick(0.0f, 0.0f);
  seconds(1.5);
  ASSERT_TRUE(motor->isGrounded());
  motor->setHeld(true);
  input().setButton("Jump", true);
  frames(1);
  input().setButton("Jump", false);
  frames(5);
  EXPECT_FALSE(motor->jumpInProgress());
  motor->setHeld(false);
  frames(3);
  EXPECT_TRUE(motor->jumpInProgress()) << "the press waited for the hold to end";
}

// A shove travels through the same sweeps as a walk: it goes its distance on open street
// and a wall stops it at its face.
TEST_F(WalkerTest, AShoveGoesItsWayAndAWallStopsIt) {
  walker(Vec3(0.0f));
  seconds(0.5);
  const Vec3 start = feet();
  motor->shove(Vec3(0.0f, 5.0f, 2.0f), 0.2);  // 0.4 m along z; the upward part is dropped
  EXPECT_TRUE(motor->shoved());
  seconds(0.5);
  EXPECT_FALSE(motor->shoved());
  EXPECT_NEAR(feet().z - start.z, 0.4f, 0.02f);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);

  block("Building", Vec3(0.0f, 5.0f, feet().z + 0.8f), Vec3(20.0f, 10.0f, 0.5f));
  const float face = feet().z + 0.8f - 0.25f - 0.3f;
  motor->shove(Vec3(0.0f, 0.0f, 20.0f), 0.2);
  seconds(0.5);
  EXPECT_LE(feet().z, face + 0.005f);
  EXPECT_GT(feet().z, face - 0.1f);
}

// Come down across a gap too narrow to fall through (two parked cars side by side), with
// nothing under its middle for the ray to find, the walker still stands there: it walks on
// and off rather than hanging in the air for good.
TEST_F(WalkerTest, AWalkerWedgedOverANarrowGapWalksOn) {
  block("CarLeft", Vec3(-0.6f, 0.5f, 0.0f), Vec3(0.8f, 1.0f, 3.0f));
  block("CarRight", Vec3(0.6f, 0.5f, 0.0f), Vec3(0.8f, 1.0f, 3.0f));
  walker(Vec3(0.0f, 1.6f, 0.0f));
  seconds(1.0);
  ASSERT_GT(feet().y, 0.5f) << "it came to rest across the gap";
  EXPECT_TRUE(motor->isGrounded());
  stick(0.0f, 1.0f);
  seconds(1.5);
  EXPECT_GT(feet().z, 2.0f);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f) << "down on the street";
}

TEST_F(WalkerTest, NeverEndsInsideABuildingWhateverTheRunUp) {
  block("Building", Vec3(0.0f, 5.0f, 0.0f), Vec3(4.0f, 10.0f, 4.0f));
  walker(Vec3(-6.0f, 0.0f, -6.0f));
  const float angles[] = {0.0f, 0.5f, 1.0f, -0.5f, 0.2f};
  for (float h : angles) {
    stick(h, 1.0f);
    for (int i = 0; i < 60; ++i) {
      frames(1);
      const Vec3 p = feet();
      const bool inside = std::abs(p.x) < 2.0f + 0.25f && std::abs(p.z) < 2.0f + 0.25f;
      ASSERT_FALSE(inside) << "at " << p.x << "," << p.z;
    }
  }
}

struct KerbCase {
  const char* name;
  float height;
  bool climbed;
};

class KerbTest : public WalkerTest, public ::testing::WithParamInterface<KerbCase> {};

TEST_P(KerbTest, StepsUpKerbsButNotHigherLedges) {
  const KerbCase& k = GetParam();
  block("Pavement", Vec3(0.0f, k.height * 0.5f, 8.0f), Vec3(20.0f, k.height, 12.0f));
  walker(Vec3(0.0f));
  stick(0.0f, 1.0f);
  seconds(2.0);
  if (k.climbed) {
    EXPECT_GT(feet().z, 3.0f);
    EXPECT_NEAR(feet().y, k.height, 0.03f);
    EXPECT_TRUE(motor->isGrounded());
  } else {
    EXPECT_LT(feet().z, 2.0f - 0.3f + 0.01f);
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, KerbTest,
                         ::testing::Values(KerbCase{"LowKerb", 0.12f, true}, KerbCase{"HighKerb", 0.25f, true},
                                           KerbCase{"Ledge", 0.6f, false}),
                         [](const ::testing::TestParamInfo<KerbCase>& info) { return std::string(info.param.name); });

TEST_F(WalkerTest, WalksOffAKerbOntoTheStreet) {
  block("Pavement", Vec3(0.0f, 0.1f, 0.0f), Vec3(4.0f, 0.2f, 4.0f));
  walker(Vec3(0.0f, 0.2f, 0.0f));
  frames(5);
  ASSERT_TRUE(motor->isGrounded());
  stick(0.0f, 1.0f);
  seconds(1.0);
  EXPECT_GT(feet().z, 3.0f);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_LE(motor->landingCount(), 1) << "at most the drop off the rim";
}

TEST_F(WalkerTest, JumpsFromTheGroundAndReportsTheJumpUntilItLands) {
  walker(Vec3(0.0f));
  frames(10);
  tapJump();
  frames(3);
  EXPECT_TRUE(motor->jumpInProgress());
  EXPECT_FALSE(motor->isGrounded());
  float top = 0.0f;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    top = std::max(top, feet().y);
  }
  // Jump power 12 against twice the gravity: about 3.7 m up.
  EXPECT_NEAR(top, 12.0f * 12.0f / (2.0f * 2.0f * 9.81f), 0.25f);
  seconds(1.0);
  EXPECT_FALSE(motor->jumpInProgress());
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_EQ(motor->landingCount(), 1);
}

TEST_F(WalkerTest, AJumpAskedForInTheAirIsRefused) {
  walker(Vec3(0.0f, 8.0f, 0.0f));
  frames(20);
  const float before = feet().y;
  tapJump();
  frames(5);
  EXPECT_LT(feet().y, before);
  EXPECT_FALSE(motor->jumpInProgress());
}

TEST_F(WalkerTest, AJumpOutsideTheGroundedStateIsRefused) {
  walker(Vec3(0.0f));
  frames(10);
  animator().Play("Busy");
  tapJump();
  frames(20);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  EXPECT_FALSE(motor->jumpInProgress());
}

TEST_F(WalkerTest, AJumpWhileCrouchingIsRefusedAndStandingUpNeedsHeadroom) {
  walker(Vec3(0.0f));
  frames(10);
  input().setButton("Crouch", true);
  frames(3);
  ASSERT_TRUE(motor->isCrouching());
  tapJump();
  frames(20);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  EXPECT_FALSE(motor->jumpInProgress());

  // A low roof lands over the crouching walker: letting go keeps it down until it is clear.
  GameObject& roof = block("Roof", Vec3(0.0f, 1.4f, 0.0f), Vec3(3.0f, 0.2f, 3.0f));
  input().setButton("Crouch", false);
  frames(5);
  EXPECT_TRUE(motor->isCrouching());
  engine.world().destroy(roof.ref());
  frames(5);
  EXPECT_FALSE(motor->isCrouching());
}

}  // namespace
}  // namespace cb::test
