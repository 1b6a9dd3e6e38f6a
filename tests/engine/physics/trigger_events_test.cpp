#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace cb::test {
namespace {

using Lines = std::vector<std::string>;

// How the ball crosses the box: which of the two is the trigger, and what moves the ball.
enum class Crossing { ColliderMovedByTransform, KinematicBody, DynamicBody, TriggerBallThroughSolidBox };

class TriggerCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

// A ball of radius 0.25 starts at x = -1.6 and moves 0.25 per step through a unit box at the
// origin: they overlap while |x| < 0.75, i.e. from step 4 (x = -0.6) to step 9 (x = 0.65).
TEST_P(TriggerCrossingTest, EnterStayAndExitLandOnTheExactSteps) {
  const Crossing crossing = GetParam();
  const bool ballIsTrigger = crossing == Crossing::TriggerBallThroughSolidBox;
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(1.0f), !ballIsTrigger);
  zone.addComponent<Listener>();
  GameObject& ball = object("Ball", Vec3(-1.6f, 0.0f, 0.0f), "Player");
  sphere(ball, 0.25f, ballIsTrigger);
  ball.addComponent<Listener>();
  if (crossing == Crossing::DynamicBody) {
    body(ball, 1.0f, false, false).setVelocity(Vec3(12.5f, 0.0f, 0.0f));
  } else {
    if (crossing == Crossing::KinematicBody) body(ball, 1.0f, true);
    ball.addComponent<Mover>().perStep = Vec3(0.25f, 0.0f, 0.0f);
  }

  const Lines none;
  const Lines enter{"Zone: enter Ball[Player]", "Ball: enter Zone[Untagged]"};
  const Lines stay{"Zone: stay Ball[Player]", "Ball: stay Zone[Untagged]"};
  const Lines exit{"Zone: exit Ball[Player]", "Ball: exit Zone[Untagged]"};
  const std::vector<Lines> expected{none, none, none, enter, stay, stay, stay, stay, stay, exit, none, none};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stepAndHear(), expected[i]) << "step " << (i + 1) << ", ball at x = " << ball.transform().position().x;
  }
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossingTest,
                         ::testing::Values(Crossing::ColliderMovedByTransform, Crossing::KinematicBody,
                                           Crossing::DynamicBody, Crossing::TriggerBallThroughSolidBox));

// How an overlapping ball is switched off between two steps.
struct SwitchOff {
  const char* name;
  void (*act)(World&, GameObject& zone, GameObject& ball);
  Lines heardOnTheNextStep;
};

class SwitchOffTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchOffTest, GivesOneExitAndNothingMore) {
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(2.0f), true);
  zone.addComponent<Listener>();
  GameObject& ball = object("Ball", Vec3(0.2f, 0.0f, 0.0f));
  sphere(ball, 0.5f);
  ball.addComponent<Listener>();
  step(2);  // entered, then stayed
  ASSERT_EQ(physics.colliderCount(), 2u);

  GetParam().act(world(), zone, ball);
  EXPECT_EQ(stepAndHear(), GetParam().heardOnTheNextStep);
  EXPECT_EQ(physics.colliderCount(), 1u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stepAndHear(), Lines{}) << "step " << i << " after the exit";
}

const Lines kBothHearExit{"Zone: exit Ball[Untagged]", "Ball: exit Zone[Untagged]"};
const Lines kZoneHearsExit{"Zone: exit Ball[Untagged]"};

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchOffTest,
    ::testing::Values(
        // The object stays active, so its other components still hear the exit.
        SwitchOff{"TriggerDisabled", [](World&, GameObject& z, GameObject&) { z.getComponent<BoxCollider>()->setEnabled(false); },
                  kBothHearExit},
        SwitchOff{"OtherDisabled", [](World&, GameObject&, GameObject& b) { b.getComponent<SphereCollider>()->setEnabled(false); },
                  kBothHearExit},
        // A hidden object's components hear nothing.
        SwitchOff{"OtherHidden", [](World&, GameObject&, GameObject& b) { b.setActive(false); }, kZoneHearsExit},
        // Gone at the end of the frame: no stay that step, and no call on the destroyed one.
        SwitchOff{"OtherDestroyed", [](World& w, GameObject&, GameObject& b) { w.destroy(b.ref()); }, kZoneHearsExit}),
    [](const ::testing::TestParamInfo<SwitchOff>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ColliderSwitchedBackOnEntersAgain) {
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(2.0f), true);
  GameObject& ball = object("Ball", Vec3(0.0f));
  auto& ballCollider = sphere(ball, 0.5f);
  ball.addComponent<Listener>();
  step(2);
  ballCollider.setEnabled(false);
  ballCollider.setEnabled(true);
  EXPECT_EQ(stepAndHear(), (Lines{"Ball: exit Zone[Untagged]", "Ball: enter Zone[Untagged]"}));
  EXPECT_EQ(stepAndHear(), (Lines{"Ball: stay Zone[Untagged]"}));
}

TEST_F(PhysicsTest, ColliderOnAHiddenObjectJoinsWhenShown) {
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(2.0f), true);
  zone.addComponent<Listener>();
  GameObject& ball = object("Ball", Vec3(0.0f));
  ball.setActive(false);
  sphere(ball, 0.5f);
  step(2);
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_TRUE(heard().empty());
  ball.setActive(true);
  EXPECT_EQ(stepAndHear(), (Lines{"Zone: enter Ball[Untagged]"}));
}

// A, B and the zone all overlap from the first step; the zone joined first.
class DestroyInEnterTest : public PhysicsTest {
 protected:
  void build(std::function<void(Listener&, Collider&)> whenEntered) {
    GameObject& zone = object("Zone", Vec3(0.0f));
    box(zone, Vec3(2.0f), true);
    zone.addComponent<Listener>().whenEntered = std::move(whenEntered);
    for (const char* name : {"A", "B"}) {
      GameObject& o = object(name, Vec3(0.1f));
      sphere(o, 0.3f);
      o.addComponent<Listener>();
    }
  }
};

TEST_F(DestroyInEnterTest, DestroyingTheOtherObjectEndsItsEventsAndTellsTheSurvivorItLeft) {
  build([this](Listener&, Collider& other) {
    if (other.gameObject().name() == "A") world().destroy(other.object());
  });
  // A is gone to scripts at once: it hears nothing, and the zone hears it leave when it goes.
  EXPECT_EQ(stepAndHear(), (Lines{"Zone: enter A[Untagged]", "Zone: enter B[Untagged]", "B: enter Zone[Untagged]",
                                  "Zone: exit A[Untagged]"}));
  EXPECT_EQ(stepAndHear(), (Lines{"Zone: stay B[Untagged]", "B: stay Zone[Untagged]"}));
  EXPECT_EQ(physics.colliderCount(), 2u);
}

TEST_F(DestroyInEnterTest, DestroyingItselfStopsEveryLaterEventOfTheStep) {
  build([this](Listener& self, Collider&) { world().destroy(self.object()); });
  EXPECT_EQ(stepAndHear(), (Lines{"Zone: enter A[Untagged]"}));
  EXPECT_EQ(stepAndHear(), Lines{});
  EXPECT_EQ(physics.colliderCount(), 2u);
}

TEST_F(PhysicsTest, TriggerAndTheCollidersOfItsOwnRigidBodyIgnoreEachOther) {
  GameObject& fighter = object("Fighter", Vec3(0.0f));
  fighter.addComponent<CapsuleCollider>();
  body(fighter, 70.0f, true);
  GameObject& fist = world().createObject("Fist", fighter.ref());
  sphere(fist, 0.3f, true);
  fist.addComponent<Listener>();
  GameObject& enemy = object("Enemy", Vec3(0.2f, 0.0f, 0.0f), "Enemy");
  enemy.addComponent<CapsuleCollider>();
  EXPECT_EQ(stepAndHear(), (Lines{"Fist: enter Enemy[Enemy]"}));
}

// Trigger pairs nobody listens to cost nothing; a listener that arrives while the two
// already overlap hears them from the next step on, and only the side that listens hears.
TEST_F(PhysicsTest, ATriggerPairIsHeardFromWhenSomethingListens) {
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(1.0f), true);
  GameObject& crowd = object("Crowd", Vec3(0.2f, 0.0f, 0.0f));
  box(crowd, Vec3(1.0f), true);
  step(2);
  EXPECT_TRUE(stepAndHear().empty());
  zone.addComponent<Listener>();
  EXPECT_EQ(stepAndHear(), (Lines{"Zone: enter Crowd[Untagged]"}));
  EXPECT_EQ(stepAndHear(), (Lines{"Zone: stay Crowd[Untagged]"}));
  crowd.transform().localPosition = Vec3(5.0f, 0.0f, 0.0f);
  EXPECT_EQ(stepAndHear(), (Lines{"Zone: exit Crowd[Untagged]"}));
}

// A crowd's triggers that hear nothing are kept apart from everything else; a pair across
// the two still begins and ends on the exact steps, whichever side moves, among a crowd
// of other such triggers, and a ray cast that takes triggers finds them.
class DeafCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeafCrossingTest, TheListenerHearsEnterStayAndExitOnTheExactSteps) {
  const bool deafOneMoves = GetParam();
  for (int i = 0; i < 6; ++i) box(object("Crowd" + std::to_string(i), Vec3(3.0f + 0.3f * i, 0.0f, 0.0f)), Vec3(1.0f), true);
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(1.0f), true);
  GameObject& ball = object("Ball", Vec3(-1.6f, 0.0f, 0.0f), "Player");
  sphere(ball, 0.25f, true);
  GameObject& listening = deafOneMoves ? zone : ball;
  listening.addComponent<Listener>();
  ball.addComponent<Mover>().perStep = Vec3(0.25f, 0.0f, 0.0f);
  const std::string who = listening.name() + ": ";
  const std::string what = deafOneMoves ? " Ball[Player]" : " Zone[Untagged]";
  const Lines none;
  const Lines enter{who + "enter" + what}, stay{who + "stay" + what}, exit{who + "exit" + what};
  const std::vector<Lines> expected{none, none, none, enter, stay, stay, stay, stay, stay, exit, none, none};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stepAndHear(), expected[i]) << "step " << (i + 1) << ", ball at x = " << ball.transform().position().x;
  }
  const auto hit = physics.raycast(Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Zone");
  EXPECT_FALSE(physics.raycast(Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, false).has_value());
}

INSTANTIATE_TEST_SUITE_P(WhichMoves, DeafCrossingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "DeafBallIntoListeningZone" : "ListeningBallIntoDeafZone");
                         });

class EntersOnly : public ComponentOf<EntersOnly> {
 public:
  static constexpr const char* kTypeName = "PhysicsTestEntersOnly";
  void onTriggerEnter(Collider& other) override { heard().push_back("enter " + other.gameObject().name()); }
};

class StaysOnly : public ComponentOf<StaysOnly> {
 public:
  static constexpr const char* kTypeName = "PhysicsTestStaysOnly";
  void onTriggerStay(Collider& other) override { heard().push_back("stay " + other.gameObject().name()); }
};

// A handler of enters alone and one of stays alone each hear theirs, and a stays handler
// added to an object that only heard enters hears the very next stay.
TEST_F(PhysicsTest, HandlersOfOneKindOfTriggerEventHearTheirKind) {
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(1.0f), true);
  zone.addComponent<EntersOnly>();
  GameObject& ball = object("Ball", Vec3(0.3f, 0.0f, 0.0f));
  sphere(ball, 0.25f, true);
  EXPECT_EQ(stepAndHear(), (Lines{"enter Ball"}));
  EXPECT_TRUE(stepAndHear().empty());
  zone.addComponent<StaysOnly>();
  EXPECT_EQ(stepAndHear(), (Lines{"stay Ball"}));
  ball.addComponent<StaysOnly>();
  EXPECT_EQ(stepAndHear(), (Lines{"stay Ball", "stay Zone"}));
}

// Which side of an overlap listens decides whether the pair is followed at all: a trigger on
// an object that hears nothing meets only colliders whose objects do listen, and queries still
// find it.
struct Meeting {
  const char* name;
  bool zoneListens;
  bool ballIsTrigger;
  bool ballListens;
  bool ballHasBody;
  Lines heardOnTheFirstStep;
};

class MeetingTest : public PhysicsTest, public ::testing::WithParamInterface<Meeting> {};

TEST_P(MeetingTest, OnlyAPairSomeoneHearsIsTold) {
  const Meeting& m = GetParam();
  GameObject& zone = object("Zone", Vec3(0.0f));
  box(zone, Vec3(1.0f), true);
  if (m.zoneListens) zone.addComponent<Listener>();
  GameObject& ball = object("Ball", Vec3(0.6f, 0.0f, 0.0f));
  sphere(ball, 0.25f, m.ballIsTrigger);
  if (m.ballListens) ball.addComponent<Listener>();
  if (m.ballHasBody) body(ball, 1.0f, true);
  EXPECT_EQ(stepAndHear(), m.heardOnTheFirstStep);
  const std::vector<Ref<Collider>> found = physics.overlapSphere(Vec3(0.0f), 0.1f, true);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Zone");
}

INSTANTIATE_TEST_SUITE_P(
    Sides, MeetingTest,
    ::testing::Values(Meeting{"ListeningSolid", false, false, true, false, {"Ball: enter Zone[Untagged]"}},
                      Meeting{"ListeningBody", false, false, true, true, {"Ball: enter Zone[Untagged]"}},
                      Meeting{"ListeningTrigger", false, true, true, false, {"Ball: enter Zone[Untagged]"}},
                      Meeting{"ListeningZoneDeafSolid", true, false, false, false, {"Zone: enter Ball[Untagged]"}},
                      Meeting{"ListeningZoneDeafTrigger", true, true, false, false, {"Zone: enter Ball[Untagged]"}},
                      Meeting{"DeafTriggers", false, true, false, false, {}},
                      Meeting{"DeafSolid", false, false, false, true, {}}),
    [](const ::testing::TestParamInfo<Meeting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cb::test
