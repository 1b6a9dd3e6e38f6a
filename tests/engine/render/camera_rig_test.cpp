// The third-person camera: behind and above the hero, easing after it; framing a fight;
// kept out of walls; circling the city when there is no hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera_rig.h"
#include "engine/render/internal/overhead_bars.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class CameraRigTest : public EngineTest {
 protected:
  Scenery city() {
    Scenery s;
    s.center = Vec3(10, 0, 10);
    s.radius = 100.0f;
    return s;
  }
  GameObject& fighter(const char* tag, const Vec3& at, float facingDegrees = 0.0f) {
    GameObject& o = world().createObject(tag);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.transform().setRotation(quatFromEulerDegrees(Vec3(0, facingDegrees, 0)));
    return o;
  }
  CameraPose settle(double seconds = 3.0) {
    CameraPose pose;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) pose = rig.update(world(), city(), 1.0 / 60.0);
    return pose;
  }
  CameraRigSettings settings;
  CameraRig rig{settings};
};

// Where a point falls on a screen of that size, in -1..1 across and up (w < 0: behind).
glm::vec4 onScreen(const CameraPose& pose, Vec2 screen, const Vec3& p) {
  const glm::vec4 clip = viewProjectionOf(pose, screen) * glm::vec4(p, 1.0f);
  return clip.w > 0.0f ? glm::vec4(Vec3(clip) / clip.w, clip.w) : glm::vec4(9.0f, 9.0f, 9.0f, clip.w);
}

// How near the sight line from the eye to `p` passes to the figure standing at `feet`:
// the least distance between that segment and the figure's upright axis.
float sightPassesFrom(const CameraPose& pose, const Vec3& p, const Vec3& feet) {
  float best = 1e9f;
  for (int i = 0; i <= 200; ++i) {
    const Vec3 q = pose.eye + (p - pose.eye) * (static_cast<float>(i) / 200.0f);
    const float y = std::clamp(q.y, feet.y + 0.1f, feet.y + 1.8f);
    best = std::min(best, glm::length(q - Vec3(feet.x, y, feet.z)));
  }
  return best;
}

TEST_F(CameraRigTest, SitsBehindAndAboveTheHeroLookingAtIt) {
  GameObject& hero = world().createObject("Hero");
  hero.setTag("Player");
  hero.transform().setPosition(Vec3(5, 0, 5));
  hero.transform().setRotation(quatFromEulerDegrees(Vec3(0, 90, 0)));  // facing +x
  const CameraPose pose = rig.update(world(), city(), 1.0 / 60.0);
  EXPECT_TRUE(rig.following());
  EXPECT_NEAR(pose.eye.x, 5.0f - settings.distance, 1e-4f);
  EXPECT_NEAR(pose.eye.y, settings.height, 1e-4f);
  EXPECT_NEAR(pose.eye.z, 5.0f, 1e-4f);
  EXPECT_NEAR(pose.target.x, 5.0f, 1e-4f);
  EXPECT_NEAR(pose.target.y, settings.lookHeight, 1e-4f);
}

TEST_F(CameraRigTest, EasesAfterAMovingHeroInsteadOfJumping) {
  GameObject& hero = world().createObject("Hero");
  hero.setTag("Player");
  rig.update(world(), city(), 1.0 / 60.0);
  hero.transform().setPosition(Vec3(0, 0, 4));
  const float first = rig.update(world(), city(), 1.0 / 60.0).target.z;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 4.0f);
  float z = first;
  for (int i = 0; i < 240; ++i) z = rig.update(world(), city(), 1.0 / 60.0).target.z;
  EXPECT_NEAR(z, 4.0f, 1e-3f);
}

TEST_F(CameraRigTest, CirclesTheCityWithoutAHeroAndCutsToOneThatAppears) {
  const CameraPose a = rig.update(world(), city(), 1.0);
  const CameraPose b = rig.update(world(), city(), 1.0);
  EXPECT_FALSE(rig.following());
  EXPECT_EQ(a.target, Vec3(10, 0, 10));
  EXPECT_NE(a.eye, b.eye);
  EXPECT_NEAR(glm::length(Vec2(a.eye.x - 10, a.eye.z - 10)), glm::length(Vec2(b.eye.x - 10, b.eye.z - 10)), 1e-3f);

  GameObject& hero = world().createObject("Hero");
  hero.setTag("Player");
  hero.transform().setPosition(Vec3(-30, 0, 0));
  const CameraPose cut = rig.update(world(), city(), 1.0 / 60.0);
  EXPECT_TRUE(rig.following());
  EXPECT_NEAR(cut.target.x, -30.0f, 1e-4f);  // no sweep across the city

  hero.setActive(false);  // a hidden hero is not followed
  rig.update(world(), city(), 1.0 / 60.0);
  EXPECT_FALSE(rig.following());
}

// A hero fighting an enemy within 3 m: both stand whole inside the picture on every screen
// shape, and the sight line to the enemy's chest passes clear of the hero's body.
TEST_F(CameraRigTest, FramesTheHeroAndAnOpponentCloseByWithNeitherHidingTheOther) {
  struct Case {
    const char* name;
    Vec3 enemy;
    float heroFacing;
  };
  const Case cases[] = {
      {"straight ahead", Vec3(0, 0, 1.0f), 0.0f},
      {"behind him", Vec3(0, 0, -1.5f), 0.0f},
      {"beside him", Vec3(2.0f, 0, 0), 0.0f},
      {"ahead at an angle, almost out of range", Vec3(-2.0f, 0, 2.0f), 0.0f},
      {"ahead while he faces away from the camera's start", Vec3(1.2f, 0, 0), 180.0f},
  };
  const Vec2 screens[] = {Vec2(1280, 720), Vec2(720, 1280), Vec2(1080, 2400)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().clear();
    CameraRig fresh{settings};
    rig = fresh;
    GameObject& hero = fighter("Player", Vec3(0), c.heroFacing);
    const CameraPose alone = settle(0.1);
    GameObject& enemy = fighter("Enemy", c.enemy, c.heroFacing + 180.0f);
    const CameraPose pose = settle();
    EXPECT_EQ(rig.opponent(), enemy.ref());
    EXPECT_GT(pose.eye.y, alone.eye.y + 0.5f) << "raised for a close fight";
    EXPECT_GT(pose.fovDegrees, alone.fovDegrees) << "and widened";
    for (const Vec2 screen : screens) {
      SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
      for (const GameObject* o : {&hero, &enemy}) {
        for (float h : {0.0f, 1.9f}) {
          const glm::vec4 at = onScreen(pose, screen, o->transform().position() + Vec3(0, h, 0));
          EXPECT_LE(std::abs(at.x), 0.9f) << o->name() << " at height " << h;
          EXPECT_LE(std::abs(at.y), 0.9f) << o->name() << " at height " << h;
        }
      }
    }
    const Vec3 chest = enemy.transform().position() + Vec3(0, 1.2f, 0);
    EXPECT_GT(sightPassesFrom(pose, chest, hero.transform().position()), 0.55f) << "the hero's body is in the way";
  }
}

TEST_F(CameraRigTest, EasesBackBehindTheHeroOnceHisOpponentFalls) {
  fighter("Player", Vec3(0));
  GameObject& enemy = fighter("Enemy", Vec3(0, 0, 1.0f), 180.0f);
  bool down = false;
  rig.setStanding([&](const GameObject&) { return !down; });
  const CameraPose fight = settle();
  down = true;
  const CameraPose next = rig.update(world(), city(), 1.0 / 60.0);
  EXPECT_FALSE(rig.opponent());
  EXPECT_LT(glm::length(next.eye - fight.eye), 0.5f) << "no jump";
  const CameraPose after = settle();
  EXPECT_NEAR(after.eye.x, 0.0f, 0.05f);
  EXPECT_NEAR(after.eye.z, -settings.distance, 0.05f);
  EXPECT_NEAR(after.eye.y, settings.height, 0.05f);
  EXPECT_NEAR(after.fovDegrees, CameraPose{}.fovDegrees, 0.05f);
  (void)enemy;
}

// The heading eases at a steady rate, so a hero spun round does not swing the view at once.
TEST_F(CameraRigTest, TurnsSmoothlyAfterAHeroWhoSpinsRound) {
  GameObject& hero = fighter("Player", Vec3(0));
  CameraPose last = settle(0.5);
  hero.transform().setRotation(quatFromEulerDegrees(Vec3(0, 120, 0)));
  float largest = 0.0f;
  for (int i = 0; i < 240; ++i) {
    const CameraPose pose = rig.update(world(), city(), 1.0 / 60.0);
    largest = std::max(largest, glm::length(pose.eye - last.eye));
    last = pose;
  }
  EXPECT_LT(largest, 0.5f) << "metres in a frame";
  const Vec3 behind = -hero.transform().forward() * settings.distance;
  EXPECT_NEAR(last.eye.x, behind.x, 0.1f);
  EXPECT_NEAR(last.eye.z, behind.z, 0.1f);
}

TEST_F(CameraRigTest, AShakeJoltsTheViewAndDiesAwayOnItsOwn) {
  fighter("Player", Vec3(0));
  const CameraPose steady = settle(0.5);
  rig.shake(1.0f);
  float largest = 0.0f;
  for (int i = 0; i < 6; ++i) largest = std::max(largest, glm::length(rig.update(world(), city(), 1.0 / 60.0).eye - steady.eye));
  EXPECT_GT(largest, 0.03f);
  EXPECT_LE(largest, settings.shakeMetres * 1.8f);
  const CameraPose after = settle(settings.shakeSeconds);
  EXPECT_NEAR(glm::length(after.eye - steady.eye), 0.0f, 1e-4f);
}

// A wall 3 m behind the hero: the eye never goes past it, from the first frame it stands
// there, and backs out again gently once it is gone.
TEST_F(CameraRigTest, IsPulledInFrontOfAWallAndNeverSeesThroughIt) {
  fighter("Player", Vec3(0));
  bool wall = false;
  const float wallZ = -3.0f;
  rig.setClearance([&](const Vec3& from, const Vec3& to) {
    const float full = glm::length(to - from);
    if (!wall || to.z >= wallZ) return full;
    return full * (from.z - wallZ) / (from.z - to.z);
  });
  settle(0.5);
  wall = true;
  for (int i = 0; i < 120; ++i) {
    const CameraPose pose = rig.update(world(), city(), 1.0 / 60.0);
    ASSERT_GT(pose.eye.z, wallZ) << "frame " << i;
    ASSERT_GE(glm::length(pose.eye - pose.target), settings.nearest - 1e-3f);
  }
  wall = false;
  const CameraPose next = rig.update(world(), city(), 1.0 / 60.0);
  EXPECT_GT(next.eye.z, wallZ - 0.5f) << "out gently";
  EXPECT_NEAR(settle().eye.z, -settings.distance, 0.05f);
}

// A view fitted to a frame of the screen: what the camera looks at lands in the frame's
// middle, and its field of view spans the frame's height, on any shape of screen.
TEST(FramedView, CentresOnItsFrameAndSpansItsHeight) {
  struct Case {
    Vec2 screen;
    Rect frame;
  };
  const Case cases[] = {
      {{1280, 720}, {{0.56f, 0.13f}, {0.73f, 0.69f}}},
      {{720, 1280}, {{0.02f, 0.43f}, {0.38f, 0.73f}}},
      {{1080, 2400}, {{0.0f, 0.0f}, {1.0f, 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    CameraPose pose;
    pose.eye = Vec3(0, 1, 0);
    pose.target = Vec3(0, 1, 10);
    pose.fovDegrees = 30.0f;
    pose.framed = true;
    pose.frame = c.frame;
    const glm::vec4 middle = onScreen(pose, c.screen, pose.target);
    EXPECT_NEAR(middle.x, c.frame.center().x * 2 - 1, 1e-4f);
    EXPECT_NEAR(middle.y, c.frame.center().y * 2 - 1, 1e-4f);
    // Half the field of view up from the middle: the frame's top edge.
    const glm::vec4 top = onScreen(pose, c.screen, Vec3(0, 1 + 10 * std::tan(glm::radians(15.0f)), 10));
    EXPECT_NEAR(top.y, c.frame.max.y * 2 - 1, 1e-3f);
  }
  // A frame with no height is no frame: the plain view.
  CameraPose flat;
  flat.framed = true;
  flat.frame = {{0.2f, 0.5f}, {0.4f, 0.5f}};
  CameraPose plain;
  EXPECT_EQ(viewProjectionOf(flat, {1280, 720}), viewProjectionOf(plain, {1280, 720}));
}

}  // namespace
}  // namespace cb::test
