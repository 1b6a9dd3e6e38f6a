/*
 * Checks when an engine gets its physics world and which colliders that world counts.
 * PhysicsWorld::of() makes the world if there is none, while existing() only looks, so the tests
 * use existing() to see whether something else has made it. The first two tests build their own
 * engines, since the shared fixture would already have made the physics.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/physics/physics_fixture.h"

namespace cb::test {
namespace {

TEST(PhysicsWorldTest, OnePerEngineSteppedOncePerFixedStep) {
  Log::setEcho(false);
  auto engine = std::make_unique<Engine>();
  PhysicsWorld& physics = PhysicsWorld::of(*engine);
  EXPECT_EQ(&PhysicsWorld::of(*engine), &physics);
  EXPECT_EQ(PhysicsWorld::existing(engine->world()), &physics);
  engine->runFrames(5, Time::kFixedStep);
  EXPECT_EQ(physics.stepCount(), 5);
  EXPECT_EQ(physics.gravity(), Vec3(0.0f, -9.81f, 0.0f));

  // A new engine, very likely at the same address, starts its own physics from nothing.
  engine.reset();
  engine = std::make_unique<Engine>();
  // Must come before the of() call below, which would make a world and leave nothing to check.
  EXPECT_EQ(PhysicsWorld::existing(engine->world()), nullptr);
  PhysicsWorld& fresh = PhysicsWorld::of(*engine);
  EXPECT_EQ(fresh.stepCount(), 0);
  engine->runFrames(3, Time::kFixedStep);
  EXPECT_EQ(fresh.stepCount(), 3);
}

TEST(PhysicsWorldTest, FirstColliderMakesThePhysicsOfItsEngine) {
  Log::setEcho(false);
  Engine engine;
  GameObject& o = engine.world().createObject("Crate");
  auto& crate = o.addComponent<BoxCollider>();
  PhysicsWorld* physics = PhysicsWorld::existing(engine.world());
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->colliderCount(), 1u);
  EXPECT_TRUE(crate.inPhysics());
}

TEST_F(PhysicsTest, CopiesOfATemplateJoinAndLeaveWithTheirObjects) {
  GameObject& tmpl = world().createTemplate("Car");
  tmpl.addComponent<BoxCollider>().size = Vec3(2.0f, 1.0f, 4.0f);
  tmpl.addComponent<Rigidbody>().mass = 800.0f;
  EXPECT_EQ(physics.colliderCount(), 0u);  // templates are data
  ObjectRef a = world().instantiate(tmpl.ref(), Vec3(0.0f, 0.0f, 0.0f), kIdentityRotation);
  ObjectRef b = world().instantiate(tmpl.ref(), Vec3(10.0f, 0.0f, 0.0f), kIdentityRotation);
  EXPECT_EQ(physics.colliderCount(), 2u);
  // 800 kg·m/s on 800 kg gives 1 m/s along z. Gravity changes only y, so the z speed checked after
  // the step comes from the impulse alone.
  a->getComponent<Rigidbody>()->addImpulse(Vec3(0.0f, 0.0f, 800.0f));
  world().destroy(b);
  step(1);
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_NEAR(a->getComponent<Rigidbody>()->velocity().z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace cb::test
