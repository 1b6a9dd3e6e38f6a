/*
 * Checks how bodies fall, rest, collide and answer to pushes, mostly by comparing the state after
 * a set number of steps with values worked out by hand. Pushes run through a table in which each
 * case acts once or again in every step through a component. Other tests cover a transform moved
 * by a script, slowed time and a crowd of resting bodies. The last one runs the same heap twice in
 * separate engines and compares the results byte by byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace cb::test {
namespace {

constexpr float kG = 9.81f;
// Fifty of these make one second, so a step is 0.02 s.
constexpr float kDt = static_cast<float>(Time::kFixedStep);

TEST_F(PhysicsTest, DynamicBodyFallsUnderGravityAndRestsOnTheGroundPlane) {
  physics.addGroundPlane(0.0f);
  GameObject& crate = object("Crate", Vec3(0.0f, 5.0f, 0.0f));
  box(crate, Vec3(1.0f));
  Rigidbody& rb = body(crate);
  step(10);
  // Each step adds g·dt to the speed, then moves by the new speed.
  EXPECT_NEAR(rb.velocity().y, -kG * kDt * 10.0f, 1e-4f);
  // After n steps the fall is g·dt²·(1 + … + n). For 10 steps the sum is 55, so the crate drops
  // 9.81 · 0.0004 · 55, about 0.216 m, to roughly 4.784. The textbook ½·g·t² would give only 0.196
  // m and miss the tolerance.
  EXPECT_NEAR(crate.transform().position().y, 5.0f - kG * kDt * kDt * 55.0f, 1e-3f);
  step(150);
  // Half the crate's height above the plane at 0, since position is its centre.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

// More bodies resting on the ground at once than the contact pool holds: those past it
// still land and stay up.
TEST_F(PhysicsTest, ACrowdBeyondTheContactPoolStillRestsOnTheGround) {
  physics.addGroundPlane(0.0f);
  std::vector<Rigidbody*> crates;
  for (int i = 0; i < 300; ++i) {
    // Twenty to a row and 2 m apart, so crates 1 m wide keep a 1 m gap and each one rests on the
    // ground alone.
    GameObject& crate = object("Crate" + std::to_string(i), Vec3(static_cast<float>(i % 20) * 2.0f, 1.0f,
                                                                 static_cast<float>(i / 20) * 2.0f));
    box(crate, Vec3(1.0f));
    crates.push_back(&body(crate));
  }
  step(120);
  for (Rigidbody* rb : crates) {
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f) << rb->gameObject().name();
  }
}

TEST_F(PhysicsTest, LandingTellsBothSidesOnceWithPointNormalAndImpulse) {
  GameObject& floor = object("Floor", Vec3(0.0f, -0.5f, 0.0f));
  // Its centre is at -0.5 and it is 1 m thick, so the top lies at y = 0, where the contact point
  // is expected.
  box(floor, Vec3(10.0f, 1.0f, 10.0f));
  auto& floorEars = floor.addComponent<Listener>();
  GameObject& ball = object("Ball", Vec3(0.0f, 2.0f, 0.0f));
  sphere(ball, 0.5f);
  body(ball);
  auto& ballEars = ball.addComponent<Listener>();
  step(150);  // falls, lands, rests

  // Exactly one entry each, although the ball goes on resting on the floor for many steps: lasting
  // contact must not be told as a new collision.
  ASSERT_EQ(ballEars.collidedWith, std::vector<std::string>{"Floor"});
  ASSERT_EQ(floorEars.collidedWith, std::vector<std::string>{"Ball"});
  const Collision& onBall = ballEars.collisions[0];
  EXPECT_NEAR(glm::length(onBall.normal - Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);  // away from the floor
  EXPECT_NEAR(onBall.point.y, 0.0f, 0.05f);
  EXPECT_GT(onBall.impulse, 0.0f);
  // Each side gets the normal pointing away from the other object, so the floor's is the ball's
  // turned round, while the impulse is the same for both.
  EXPECT_NEAR(glm::length(floorEars.collisions[0].normal - Vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(floorEars.collisions[0].impulse, onBall.impulse);
}

TEST_F(PhysicsTest, KinematicBodyTouchingAStaticWallIsNoCollision) {
  box(object("Wall", Vec3(0.0f)), Vec3(1.0f));
  // The ball reaches x = 0.4 and the wall's face is at 0.5, so they overlap by 0.1 from the start.
  // The empty list is therefore not due to a gap.
  GameObject& actor = object("Actor", Vec3(0.9f, 0.0f, 0.0f));
  sphere(actor, 0.5f);
  body(actor, 1.0f, true);
  auto& ears = actor.addComponent<Listener>();
  step(5);
  EXPECT_TRUE(ears.collisions.empty());
}

// What a script asks of a weightless 2 kg body at rest, and where that leaves it a second later.
struct Push {
  const char* name;
  void (*act)(Rigidbody&);
  bool everyStep;  // asked again in every physics step (a force), not once
  bool startsKinematic;
  Vec3 velocity;
  Vec3 position;
};

class Pusher : public ComponentOf<Pusher> {
 public:
  static constexpr const char* kTypeName = "PhysicsTestPusher";
  void (*act)(Rigidbody&) = nullptr;
  void fixedUpdate() override {
    // The check is needed because act is set only after the component has been added.
    if (act) act(*gameObject().getComponent<Rigidbody>());
  }
};

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<Push> {};

TEST_P(PushTest, MovesTheBody) {
  const Push& push = GetParam();
  GameObject& car = object("Car", Vec3(0.0f));
  box(car, Vec3(1.0f));
  Rigidbody& rb = body(car, 2.0f, push.startsKinematic, false);
  if (push.startsKinematic) {
    // Lets the physics handle the body as kinematic for a few steps first, so the later switch
    // changes a body already in use.
    step(3);
    rb.isKinematic = false;  // thrown: the parked car becomes a body the push can move
  }
  if (push.everyStep) {
    car.addComponent<Pusher>().act = push.act;
  } else {
    // Asked straight after a possible switch from kinematic, with no step between, so the push
    // must not be lost while the physics has yet to see the change.
    push.act(rb);
  }
  // One second, so for the pushes given once the distance in metres equals the speed: an impulse
  // of 2 on 2 kg gives 1 m/s and 1 m.
  step(50);
  EXPECT_NEAR(glm::length(rb.velocity() - push.velocity), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(car.transform().position() - push.position), 0.0f, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, PushTest,
    ::testing::Values(
        Push{"Impulse", [](Rigidbody& b) { b.addImpulse(Vec3(2.0f, 0.0f, 0.0f)); }, false, false, Vec3(1.0f, 0.0f, 0.0f),
             Vec3(1.0f, 0.0f, 0.0f)},
        Push{"ImpulseAfterKinematic", [](Rigidbody& b) { b.addImpulse(Vec3(0.0f, 0.0f, -4.0f)); }, false, true,
             Vec3(0.0f, 0.0f, -2.0f), Vec3(0.0f, 0.0f, -2.0f)},
        Push{"SetVelocity", [](Rigidbody& b) { b.setVelocity(Vec3(0.0f, 3.0f, 0.0f)); }, false, false,
             Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f, 3.0f, 0.0f)},
        // 4 N on 2 kg for 50 steps: 2 m/s, and 2·dt²·(1 + … + 50) = 1.02 m.
        Push{"ForceEveryStep", [](Rigidbody& b) { b.addForce(Vec3(4.0f, 0.0f, 0.0f)); }, true, false,
             Vec3(2.0f, 0.0f, 0.0f), Vec3(1.02f, 0.0f, 0.0f)}),
    [](const ::testing::TestParamInfo<Push>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TorqueImpulseTurnsTheBody) {
  GameObject& car = object("Car", Vec3(0.0f));
  box(car, Vec3(1.0f));
  Rigidbody& rb = body(car, 1.0f, false, false);
  rb.addTorqueImpulse(Vec3(0.0f, 1.0f, 0.0f));
  step(10);
  EXPECT_GT(rb.angularVelocity().y, 0.0f);
  // The dot product is the cosine of half the angle turned, so below 0.999 means more than about 5
  // degrees. The absolute value is needed because a quaternion and its negative stand for the same
  // rotation.
  EXPECT_LT(std::fabs(glm::dot(car.transform().rotation(), kIdentityRotation)), 0.999f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformPutsItThere) {
  GameObject& ball = object("Ball", Vec3(0.0f));
  sphere(ball, 0.5f);
  Rigidbody& rb = body(ball, 1.0f, false, false);
  rb.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
  step(10);
  ball.transform().localPosition = Vec3(5.0f, 0.0f, 0.0f);
  step(1);
  // The body starts from the new place and still makes that step's own move of 1 m/s · 0.02 s,
  // ending at 5.02 with its speed unchanged.
  EXPECT_NEAR(ball.transform().position().x, 5.0f + kDt, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, NoPhysicsStepsWhileTimeIsSlowedToAThousandth) {
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(2.0f), true);
  zone.addComponent<Listener>();
  GameObject& crate = object("Crate", Vec3(0.0f, 0.5f, 0.0f));
  box(crate, Vec3(1.0f));
  body(crate);
  engine.time().setTimeScale(0.001);
  // Two seconds of frames shrink to 0.002 s of game time, a tenth of one physics step. The crate
  // already overlaps the zone and has gravity, so even a single step would show in the checks
  // below.
  engine.runFrames(120, 1.0 / 60.0);
  EXPECT_EQ(physics.stepCount(), 0);
  EXPECT_EQ(crate.transform().position().y, 0.5f);
  EXPECT_TRUE(heard().empty());
}

// Boxes dropped into a heap and balls thrown into it; every final position, bit for bit.
std::vector<float> runHeap() {
  Engine engine(std::make_unique<MemoryPreferenceStore>(), 7);
  PhysicsWorld& physics = PhysicsWorld::of(engine);
  physics.addGroundPlane(0.0f);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 8; ++i) {
    GameObject& o = engine.world().createObject("Crate");
    o.transform().localPosition = Vec3(0.1f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i), 0.05f * i);
    o.addComponent<BoxCollider>();
    o.addComponent<Rigidbody>().mass = 1.0f + 0.5f * static_cast<float>(i);
    objects.push_back(&o);
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& o = engine.world().createObject("Ball");
    o.transform().localPosition = Vec3(-4.0f, 1.0f + static_cast<float>(i), 0.0f);
    o.addComponent<SphereCollider>().radius = 0.3f;
    o.addComponent<Rigidbody>().addImpulse(Vec3(6.0f, 1.0f, 0.2f * static_cast<float>(i)));
    objects.push_back(&o);
  }
  engine.runFrames(200, Time::kFixedStep);
  std::vector<float> out;
  for (GameObject* o : objects) {
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    // Seven floats for each object, in creation order, so the two runs line up value by value.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(PhysicsDeterminismTest, SameInputsGiveTheSameWorldBitForBit) {
  Log::setEcho(false);
  const std::vector<float> first = runHeap();
  const std::vector<float> second = runHeap();
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, not values with a tolerance, so a difference in the last bit of one float
  // fails the test.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // Index 1 is the first crate's y, which started at 0.6. Without this check, two runs in which
  // nothing moved would pass as well.
  EXPECT_NE(first[1], 0.6f);  // the heap did move
}

}  // namespace
}  // namespace cb::test
