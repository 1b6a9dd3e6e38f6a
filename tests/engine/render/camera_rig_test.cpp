// The third-person camera: behind and above the hero, easing after it; circling the city
// when there is no hero.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera_rig.h"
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
  CameraRigSettings settings;
  CameraRig rig{settings};
};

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

}  // namespace
}  // namespace cb::test
