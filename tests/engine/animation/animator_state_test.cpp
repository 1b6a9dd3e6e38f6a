// Parameters, transitions and what a fresh or copied animator plays.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/animation/animation_test_support.h"

namespace cb::test {
namespace {

class AnimatorStateTest : public EngineTest {};

// New animators start in `idle`, the first state declared. Several tests lean on what the table
// leaves out: `run` has no way to `punchR`, and `dead` has no way out. The any-state transition
// holds in `dead` itself as long as `isDead` is set. No condition uses `Speed` or `combo`; they
// serve the tests that set and read values.
std::shared_ptr<const AnimatorController> fighterController() {
  return AnimatorControllerBuilder()
      .trigger("punch")
      .boolParameter("isRun")
      .boolParameter("isDead")
      .floatParameter("Speed", 0.0f)
      .intParameter("combo", 0)
      .state("idle", 1.0f).loop()
      .state("run", 0.8f).loop()
      .state("punchR", 0.6f)
      .state("dead", 1.0f)
      .fromAnyState("dead").whenBool("isDead", true)
      .transition("idle", "run").whenBool("isRun", true)
      .transition("run", "idle").whenBool("isRun", false)
      .transition("idle", "punchR").whenTrigger("punch")
      .transition("punchR", "idle").exitTime(1.0f)
      .build();
}

// `condition` is applied to the builder right after the transition it belongs to. `set` changes
// the running animator, and `moves` says whether one more frame should then take that transition.
struct ConditionCase {
  const char* name;
  std::function<void(AnimatorControllerBuilder&)> condition;
  std::function<void(Animator&)> set;
  bool moves;
};
// GoogleTest finds this by argument-dependent lookup. Without it, a failure would print the raw
// bytes of the struct instead of the case name.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// The base fixture takes no parameter, so the parameter interface is mixed in here to provide
// `GetParam`.
class ConditionKinds : public AnimatorStateTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionKinds, TransitionFollowsItsCondition) {
  const ConditionCase& c = GetParam();
  AnimatorControllerBuilder b;
  // With these starting values none of the listed conditions holds yet, so the assertion before
  // `set` is valid for every case. `Speed` starts at the very 0.5 that the greater-than cases
  // compare with.
  b.boolParameter("flag").trigger("go").floatParameter("Speed", 0.5f).intParameter("combo", 1);
  // The transition comes last because the condition added next attaches to it.
  b.state("from", 1.0f).loop().state("to", 1.0f).loop().transition("from", "to");
  c.condition(b);
  Fighter f = makeFighter(world(), b.build());
  frames(2);
  ASSERT_TRUE(f.animator->isInState("from"));
  c.set(*f.animator);
  frames(1);
  EXPECT_EQ(f.animator->currentState(), c.moves ? "to" : "from");
  // Cases that expect no move would also pass if the builder had thrown the transition away, so
  // its complaints are ruled out too.
  EXPECT_EQ(engine.log().countContaining("animator controller"), 0u);
}

// The float cases pin down strict comparison: 0.5 is not above 0.5, and 0.1 is not below 0.1. In
// `AllMustHold` the flag is set but `combo` stays at 1 instead of 2, so one condition that holds
// is not enough. The last lambda turns each case name into the test name, which is why the names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionKinds,
    ::testing::Values(
        ConditionCase{"BoolSet", [](auto& b) { b.whenBool("flag", true); }, [](Animator& a) { a.SetBool("flag", true); }, true},
        ConditionCase{"BoolOtherValue", [](auto& b) { b.whenBool("flag", true); }, [](Animator& a) { a.SetBool("flag", false); }, false},
        ConditionCase{"Trigger", [](auto& b) { b.whenTrigger("go"); }, [](Animator& a) { a.SetTrigger("go"); }, true},
        ConditionCase{"TriggerReset", [](auto& b) { b.whenTrigger("go"); },
                      [](Animator& a) { a.SetTrigger("go"); a.ResetTrigger("go"); }, false},
        ConditionCase{"FloatAbove", [](auto& b) { b.whenFloatGreater("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
        ConditionCase{"FloatEqualIsNotAbove", [](auto& b) { b.whenFloatGreater("Speed", 0.5f); }, [](Animator&) {}, false},
        ConditionCase{"FloatBelow", [](auto& b) { b.whenFloatLess("Speed", 0.1f); }, [](Animator& a) { a.SetFloat("Speed", 0.05f); }, true},
        ConditionCase{"FloatNotBelow", [](auto& b) { b.whenFloatLess("Speed", 0.1f); }, [](Animator& a) { a.SetFloat("Speed", 0.1f); }, false},
        ConditionCase{"IntEquals", [](auto& b) { b.whenInt("combo", 2); }, [](Animator& a) { a.SetInteger("combo", 2); }, true},
        ConditionCase{"IntOther", [](auto& b) { b.whenInt("combo", 2); }, [](Animator& a) { a.SetInteger("combo", 3); }, false},
        ConditionCase{"AllMustHold",
                      [](auto& b) { b.whenBool("flag", true).whenInt("combo", 2); },
                      [](Animator& a) { a.SetBool("flag", true); }, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorStateTest, TriggerIsSpentByTheTransitionThatTakesIt) {
  Fighter f = makeFighter(world(), fighterController());
  frames(1);
  f.animator->SetTrigger("punch");
  // `GetBool` also reads triggers, which lets the tests see whether a press is still pending.
  EXPECT_TRUE(f.animator->GetBool("punch"));
  frames(1);
  EXPECT_TRUE(f.animator->isInState("punchR"));
  EXPECT_FALSE(f.animator->GetBool("punch"));
  seconds(1.0);  // the swing ends and it goes back to idle for good: one press, one swing
  EXPECT_TRUE(f.animator->isInState("idle"));
  seconds(1.0);
  EXPECT_TRUE(f.animator->isInState("idle"));
}

TEST_F(AnimatorStateTest, TriggerWaitsUntilAStateCanUseIt) {
  Fighter f = makeFighter(world(), fighterController());
  f.animator->SetBool("isRun", true);
  frames(1);
  ASSERT_TRUE(f.animator->isInState("run"));
  f.animator->SetTrigger("punch");  // run has no way to punch
  // A trigger does not expire with the frame it was set in; it stays until a transition takes it
  // or it is reset.
  frames(5);
  EXPECT_TRUE(f.animator->GetBool("punch"));
  f.animator->SetBool("isRun", false);
  // Two frames leave room for both steps, `run` to `idle` and then `idle` to `punchR`, without
  // requiring them to happen in the same frame.
  frames(2);  // back in idle, the held press is used then
  EXPECT_TRUE(f.animator->isInState("punchR"));
  EXPECT_FALSE(f.animator->GetBool("punch"));
}

TEST_F(AnimatorStateTest, ExitTimeWaitsForTheClipAndTheRestOfTheFramePlaysOn) {
  Fighter f = makeFighter(world(), fighterController());
  f.animator->SetTrigger("punch");
  // Zero seconds still weighs the transitions, so the swing begins at time 0 and the sums below
  // start from a known point.
  f.animator->advance(0.0);
  ASSERT_TRUE(f.animator->isInState("punchR"));
  f.animator->advance(0.5);
  EXPECT_TRUE(f.animator->isInState("punchR"));
  EXPECT_NEAR(f.animator->normalizedTime(), 0.5 / 0.6, 1e-5);
  // The 0.25 s left over must be played in `idle`, whose clip lasts 1 s, hence a normalized time
  // of 0.25. Dropping the remainder at the transition would leave it at 0 and make play depend on
  // frame length.
  f.animator->advance(0.35);  // 0.1 s to the end of the swing, 0.25 s of idle
  EXPECT_TRUE(f.animator->isInState("idle"));
  EXPECT_NEAR(f.animator->normalizedTime(), 0.25, 1e-5);
}

TEST_F(AnimatorStateTest, ExitTimeTakesThePunchBackToIdleOnTheEngineClock) {
  Fighter f = makeFighter(world(), fighterController());
  f.animator->SetTrigger("punch");
  frames(35);  // 0.583 s of a 0.6 s swing
  EXPECT_TRUE(f.animator->isInState("punchR"));
  // 37 frames make 0.617 s. The count steps over frame 36, which lands on the 0.6 s end itself and
  // would leave the outcome to rounding.
  frames(2);
  EXPECT_TRUE(f.animator->isInState("idle"));
}

TEST_F(AnimatorStateTest, AnyStateTransitionDoesNotRestartItsOwnState) {
  Fighter f = makeFighter(world(), fighterController());
  f.animator->SetBool("isRun", true);
  frames(3);
  f.animator->SetBool("isDead", true);
  frames(1);
  ASSERT_TRUE(f.animator->isInState("dead"));
  frames(30);  // the flag stays set; the fall must not start over every frame
  EXPECT_TRUE(f.animator->isInState("dead"));
  // The frame that enters `dead` already plays 1/60 s of it, so 30 more make 31. If the state
  // restarted each frame, the value would never get past about one frame.
  EXPECT_NEAR(f.animator->normalizedTime(), 31.0 / 60.0, 1e-4);
}

TEST_F(AnimatorStateTest, NamedOperationsDriveTheParameters) {
  Fighter f = makeFighter(world(), fighterController());
  struct Call {
    const char* op;
    ValueList args;
  };
  const Call calls[] = {
      {"SetBool", {"isRun", true}},   {"SetFloat", {"Speed", 2.5}}, {"SetInteger", {"combo", 3}},
      {"SetTrigger", {"punch"}},
  };
  for (const Call& c : calls) {
    // A fresh string for each call, so the message printed on failure belongs to that call.
    std::string error;
    EXPECT_TRUE(f.animator->callOperation(c.op, c.args, error)) << c.op << ": " << error;
  }
  EXPECT_TRUE(f.animator->GetBool("isRun"));
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(f.animator->GetInteger("combo"), 3);
  EXPECT_TRUE(f.animator->GetBool("punch"));
  std::string error;
  EXPECT_TRUE(f.animator->callOperation("ResetTrigger", {"punch"}, error));
  EXPECT_FALSE(f.animator->GetBool("punch"));
  // Calling without the required argument is reported through the return value.
  EXPECT_FALSE(f.animator->callOperation("SetTrigger", {}, error));
  // Scripts read the state through the registry too.
  const auto& fields = f.animator->type().fields;
  // Asserted, not just expected, because the next line dereferences what `find` returns.
  ASSERT_TRUE(fields.count("currentState"));
  // Still `idle` although `isRun` is set: no time has been advanced, and setting a parameter does
  // not move the state by itself.
  EXPECT_EQ(fields.find("currentState")->second(*f.animator).asString(), "idle");
}

TEST_F(AnimatorStateTest, UnknownOrMistypedParameterWarnsOncePerName) {
  Fighter f = makeFighter(world(), fighterController());
  // Five rounds with two different mistakes must leave one line for each name, so one warning may
  // not silence the other.
  for (int i = 0; i < 5; ++i) {
    f.animator->SetTrigger("kick");
    f.animator->SetFloat("isRun", 1.0f);
  }
  EXPECT_EQ(engine.log().countContaining("no parameter 'kick'"), 1u);
  EXPECT_EQ(engine.log().countContaining("'isRun' is of another type"), 1u);
  // The mistyped write is ignored, not converted: 1.0 does not turn the bool on. Reading an
  // unknown name gives false.
  EXPECT_FALSE(f.animator->GetBool("isRun"));
  EXPECT_FALSE(f.animator->GetBool("kick"));
}

TEST_F(AnimatorStateTest, WithoutAControllerNothingHappensButOneWarning) {
  GameObject& o = world().createObject("Empty");
  auto& animator = o.addComponent<Animator>();
  animator.SetTrigger("punch");
  animator.SetBool("isRun", true);
  // Two parameter calls and three frames all run into the absent controller, yet they share a
  // single warning.
  frames(3);
  EXPECT_EQ(animator.currentState(), "");
  EXPECT_FALSE(animator.GetBool("isRun"));
  EXPECT_EQ(engine.log().countContaining("has no controller"), 1u);
}

TEST_F(AnimatorStateTest, CopyStartsInTheDefaultStateWithDefaultValues) {
  Fighter f = makeFighter(world(), fighterController());
  f.animator->SetBool("isRun", true);
  f.animator->SetInteger("combo", 4);
  frames(10);
  ASSERT_TRUE(f.animator->isInState("run"));

  // The original is in `run` with both values changed, so anything carried over to the copy would
  // show in the checks below.
  ObjectRef copy = world().instantiate(f.object->ref());
  ASSERT_TRUE(copy);
  auto* copied = copy->getComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->controller, f.animator->controller);  // the table is shared, not the progress
  EXPECT_TRUE(copied->isInState("idle"));
  EXPECT_FALSE(copied->GetBool("isRun"));
  EXPECT_EQ(copied->GetInteger("combo"), 0);
  EXPECT_FLOAT_EQ(copied->normalizedTime(), 0.0f);
  // A copied `isRun` would take effect only now, by moving the copy from `idle` to `run`.
  frames(1);
  EXPECT_TRUE(copied->isInState("idle"));  // its own flags, not the original's
  EXPECT_TRUE(f.animator->isInState("run"));
}

TEST_F(AnimatorStateTest, AnotherControllerStartsAfresh) {
  Fighter f = makeFighter(world(), fighterController());
  f.animator->SetBool("isRun", true);
  frames(5);
  // Only the field is assigned, and the checks follow before any frame runs, so the state query
  // itself has to answer for the new controller. It declares `isRun` again on purpose: the old
  // true must not survive under the same name.
  f.animator->controller = AnimatorControllerBuilder().boolParameter("isRun").state("stand", 1.0f).build();
  EXPECT_TRUE(f.animator->isInState("stand"));
  EXPECT_FALSE(f.animator->GetBool("isRun"));
  frames(1);
  EXPECT_TRUE(f.animator->isInState("stand"));
}

TEST_F(AnimatorStateTest, PoseGivesTheStateAndTheTimeWithinOnePass) {
  Fighter f = makeFighter(world(), fighterController());
  // After 2.25 s of a 1 s loop, `normalizedTime` counts whole passes and gives 2.25, while the
  // pose keeps only the place within the pass, 0.25.
  f.animator->advance(2.25);  // idle loops every second
  AnimatorPose pose = f.animator->poseState();
  EXPECT_EQ(pose.state, "idle");
  EXPECT_NEAR(pose.normalizedTime, 0.25f, 1e-5);
  EXPECT_NEAR(f.animator->normalizedTime(), 2.25f, 1e-5);

  // `Play` enters the state directly; `isDead` is still false, so no transition would have led
  // there.
  f.animator->Play("dead");
  f.animator->advance(3.0);  // a clip that does not loop holds its last pose
  pose = f.animator->poseState();
  EXPECT_EQ(pose.state, "dead");
  EXPECT_FLOAT_EQ(pose.normalizedTime, 1.0f);
}

TEST_F(AnimatorStateTest, SelfTransitionLoopStopsForTheFrameAndSaysSo) {
  auto controller = AnimatorControllerBuilder()
                        .boolParameter("flag", true)
                        .state("a", 1.0f).state("b", 1.0f)
                        .transition("a", "b").whenBool("flag", true)
                        .transition("b", "a").whenBool("flag", true)
                        .build();
  // Both conditions hold from the start, and a bool is not spent by a transition, so each state at
  // once sends the animator back to the other. Without a limit within the frame, the first frame
  // would not return.
  Fighter f = makeFighter(world(), controller);
  frames(3);
  EXPECT_EQ(engine.log().countContaining("transitions kept firing"), 1u);
  // Either state will do, since which one it stops in depends on how many steps the animator
  // allows.
  EXPECT_TRUE(f.animator->isInState("a") || f.animator->isInState("b"));
}

// `add` puts one faulty piece into a builder that is otherwise sound, and `logged` is a part of
// the message that must then appear once.
struct BuilderFault {
  const char* name;
  std::function<void(AnimatorControllerBuilder&)> add;
  const char* logged;
};
void PrintTo(const BuilderFault& f, std::ostream* os) { *os << f.name; }

class BuilderFaults : public AnimatorStateTest, public ::testing::WithParamInterface<BuilderFault> {};

TEST_P(BuilderFaults, FaultyPieceIsDroppedAndTheRestKept) {
  AnimatorControllerBuilder b;
  b.trigger("punch").boolParameter("flag").state("idle", 1.0f).loop().state("punchR", 0.5f);
  GetParam().add(b);
  // Added after the fault, to show that a bad piece does not stop the builder from taking what
  // follows.
  b.transition("idle", "punchR").whenTrigger("punch");
  auto controller = b.build();
  EXPECT_EQ(engine.log().countContaining(GetParam().logged), 1u);
  ASSERT_EQ(controller->states.size(), 2u);
  // A transition with a bad condition has to go as a whole. Dropping just the condition would
  // leave a transition with nothing to wait for, which is a fault of its own.
  ASSERT_EQ(controller->transitions.size(), 1u);  // only the good one
  // `to` is an index into `states`: `idle` is 0 and `punchR` is 1.
  EXPECT_EQ(controller->transitions[0].to, 1u);
}

// `DuplicateState` adds no transition, so it is the count of two states that shows the second
// `idle` was not kept.
INSTANTIATE_TEST_SUITE_P(
    Faults, BuilderFaults,
    ::testing::Values(
        BuilderFault{"UnknownTarget", [](auto& b) { b.transition("idle", "kick").whenTrigger("punch"); }, "unknown state 'kick'"},
        BuilderFault{"UnknownSource", [](auto& b) { b.transition("walk", "idle").whenTrigger("punch"); }, "unknown state 'walk'"},
        BuilderFault{"UnknownParameter", [](auto& b) { b.transition("idle", "punchR").whenTrigger("kick"); },
                     "unknown parameter 'kick'"},
        BuilderFault{"WrongType", [](auto& b) { b.transition("idle", "punchR").whenBool("punch", true); },
                     "'punch' is a trigger, the condition needs a bool"},
        BuilderFault{"NeverWaits", [](auto& b) { b.transition("punchR", "idle"); }, "neither a condition nor an exit time"},
        BuilderFault{"DuplicateState", [](auto& b) { b.state("idle", 3.0f).loop(false); }, "'idle' is declared twice"}),
    [](const ::testing::TestParamInfo<BuilderFault>& info) { return std::string(info.param.name); });

TEST_F(AnimatorStateTest, EventTimesBecomeSecondsInOrder) {
  // Declared out of order on purpose. 0.75 of 0.6 s is 0.45 s and 0.9 s is cut to 0.6 s, so the
  // built list reads 0.2, 0.45, 0.6.
  auto c = AnimatorControllerBuilder()
               .state("punchR", 0.6f)
               .eventNormalized(0.75f, "L_Arm_collider_disable")
               .event(0.2f, "L_Arm_collider_enable")
               .event(0.9f, "late")
               .build();
  ASSERT_EQ(c->states[0].events.size(), 3u);
  EXPECT_EQ(c->states[0].events[0].operation, "L_Arm_collider_enable");
  EXPECT_NEAR(c->states[0].events[1].seconds, 0.45f, 1e-6);
  EXPECT_FLOAT_EQ(c->states[0].events[2].seconds, 0.6f);  // past the end: moved to it, and said
  EXPECT_EQ(engine.log().countContaining("event 'late' of state 'punchR' lies outside the clip"), 1u);
}

}  // namespace
}  // namespace cb::test
