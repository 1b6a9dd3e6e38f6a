#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace cb::test {
namespace {

// A walker's capsule (radius 0.3, 1.8 tall) at the origin with a fist child, a wall 3 m
// ahead along +z, a trigger zone 1.5 m ahead, and the street at 0.
class CharacterMoveTest : public PhysicsTest {
 protected:
  void SetUp() override {
    physics.addGroundPlane(0.0f);
    walker = &object("Walker", Vec3(0.0f));
    auto& c = walker->addComponent<CapsuleCollider>();
    c.radius = 0.3f;
    c.height = 1.8f;
    c.center = Vec3(0.0f, 0.9f, 0.0f);
    GameObject& fist = world().createObject("Fist", walker->ref());
    fist.transform().localPosition = Vec3(0.0f, 1.4f, 0.6f);
    sphere(fist, 0.3f);
    box(object("Zone", Vec3(0.0f, 1.0f, 1.5f)), Vec3(2.0f), true);
    box(object("Wall", Vec3(0.0f, 2.0f, 3.25f)), Vec3(6.0f, 4.0f, 0.5f));
  }
  CapsuleShape shape;
  GameObject* walker = nullptr;
};

TEST_F(CharacterMoveTest, SweepsStopAtWallsNotAtTriggersOrTheWalkersOwnParts) {
  const auto hit = physics.sweepCapsule(shape, Vec3(0.0f, 0.01f, 0.0f), Vec3(0.0f, 0.0f, 10.0f), walker->id());
  ASSERT_TRUE(hit.has_value());
  ASSERT_TRUE(hit->collider);
  EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
  EXPECT_NEAR(hit->distance, 3.0f - 0.3f, 0.02f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  // Without leaving itself out, its own fist is the first thing it meets.
  const auto own = physics.sweepCapsule(shape, Vec3(0.0f, 0.01f, 0.0f), Vec3(0.0f, 0.0f, 10.0f));
  ASSERT_TRUE(own.has_value());
  EXPECT_NE(own->collider->gameObject().name(), "Wall");
  // A hit kept past the wall's removal names nothing, like a ray's.
  world().destroy(world().findByName("Wall"));
  step();
  EXPECT_FALSE(hit->collider);
}

TEST_F(CharacterMoveTest, MovingAwayFromOrAlongASurfaceIsNotBlockedByIt) {
  const Vec3 atWall(0.0f, 0.01f, 3.0f - 0.3f - kCharacterSkin);
  EXPECT_FALSE(physics.sweepCapsule(shape, atWall, Vec3(0.0f, 0.0f, -1.0f), walker->id()).has_value());
  EXPECT_FALSE(physics.sweepCapsule(shape, atWall, Vec3(1.0f, 0.0f, 0.0f), walker->id()).has_value());
  const auto down = physics.sweepCapsule(shape, Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, -5.0f, 0.0f), walker->id());
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->collider, nullptr) << "the street";
  EXPECT_NEAR(down->distance, 1.0f, 0.02f);
}

TEST_F(CharacterMoveTest, TheGroundRayLeavesTheWalkerOut) {
  const auto ray = physics.raycastIgnoring(Vec3(0.0f, 0.1f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 1.0f, walker->id());
  ASSERT_TRUE(ray.has_value());
  EXPECT_EQ(ray->collider, nullptr);
  EXPECT_NEAR(ray->distance, 0.1f, 1e-3f);
  const auto up = physics.raycastIgnoring(Vec3(0.0f, 0.1f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 10.0f, walker->id());
  EXPECT_FALSE(up.has_value());
}

TEST_F(CharacterMoveTest, AMoveIntoTheWallSlidesAlongItAndAMoveFromInsideComesOut) {
  CharacterMoveSettings settings;
  settings.ignore = walker->id();
  settings.grounded = true;
  const auto r = physics.moveCharacter(shape, Vec3(0.0f), Vec3(1.0f, 0.0f, 5.0f), settings);
  EXPECT_TRUE(r.hitWall);
  EXPECT_LE(r.feet.z, 3.0f - 0.3f);
  EXPECT_NEAR(r.feet.x, 1.0f, 0.05f) << "the sideways part is kept";
  // Placed half inside the wall, it is pushed back out first.
  const auto out = physics.moveCharacter(shape, Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f), settings);
  EXPECT_LE(out.feet.z, 3.0f - 0.3f + 0.01f);
  EXPECT_TRUE(physics.capsuleFits(shape, out.feet + Vec3(0.0f, 0.02f, -0.02f), walker->id()));
  EXPECT_FALSE(physics.capsuleFits(shape, Vec3(0.0f, 0.0f, 3.0f), walker->id()));
}

}  // namespace
}  // namespace cb::test
