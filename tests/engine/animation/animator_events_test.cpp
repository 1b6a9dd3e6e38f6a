// Timed events: once per pass, in order, on the same object, and safe when they end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/animation/animation_test_support.h"

namespace cb::test {
namespace {

using Calls = std::vector<std::string>;

class AnimatorEventsTest : public EngineTest {};

// The event calls belong to the state declared just before them, so both sit on `punchR`. `idle`
// has none, which means every recorded call comes from a swing. The swing leaves by exit time
// alone and needs no second trigger.
std::shared_ptr<const AnimatorController> punchController() {
  return AnimatorControllerBuilder()
      .trigger("punch")
      .state("idle", 1.0f).loop()
      .state("punchR", 0.6f).event(0.2f, "L_Arm_collider_enable").event(0.45f, "L_Arm_collider_disable")
      .transition("idle", "punchR").whenTrigger("punch")
      .transition("punchR", "idle").exitTime(1.0f)
      .build();
}

// A loop of half a second: tick at 0.1 s, tock at the middle.
std::shared_ptr<const AnimatorController> loopController() {
  // `walk` is the only state, so a new animator plays it without any trigger. The normalized 0.5
  // is a share of the 0.5 s clip and puts tock at 0.25 s.
  return AnimatorControllerBuilder()
      .state("walk", 0.5f).loop().event(0.1f, "tick").eventNormalized(0.5f, "tock")
      .build();
}

TEST_F(AnimatorEventsTest, SwingRaisesEachEventOnceAtItsTime) {
  Fighter f = makeFighter(world(), punchController());
  f.animator->SetTrigger("punch");
  // The frame counts stay clear of the event times. Twelve frames would come to 0.2 s, right on
  // the first event, where rounding would decide the result; 11 and 13 lie on either side of it.
  frames(11);  // 0.183 s
  EXPECT_EQ(f.probe->calls, Calls{});
  frames(2);  // 0.217 s
  EXPECT_EQ(f.probe->calls, Calls{"enable"});
  frames(15);  // 0.467 s
  EXPECT_EQ(f.probe->calls, (Calls{"enable", "disable"}));
  seconds(2.0);  // back in idle: nothing more
  EXPECT_TRUE(f.animator->isInState("idle"));
  EXPECT_EQ(f.probe->calls, (Calls{"enable", "disable"}));
}

TEST_F(AnimatorEventsTest, LongFrameRaisesEveryEventItJumpsInOrder) {
  Fighter f = makeFighter(world(), punchController());
  f.animator->SetTrigger("punch");
  engine.frame(0.5);  // past both moments of the swing in one go
  EXPECT_EQ(f.probe->calls, (Calls{"enable", "disable"}));
  // The total is now 1.0 s: the swing ended at 0.6 s and the rest belongs to `idle`, so the list
  // must not grow.
  engine.frame(0.5);
  EXPECT_EQ(f.probe->calls, (Calls{"enable", "disable"}));
}

TEST_F(AnimatorEventsTest, LoopRaisesItsEventsAgainOnEveryPass) {
  Fighter f = makeFighter(world(), loopController());
  // The events fall at 0.1, 0.25, 0.6, 0.75 and 1.1 s. The next tock is due at 1.25 s, which the
  // further 0.1 s below passes.
  engine.frame(1.2);  // two whole passes and a fifth of the third
  EXPECT_EQ(f.probe->calls, (Calls{"tick", "tock", "tick", "tock", "tick"}));
  engine.frame(0.1);
  EXPECT_EQ(f.probe->calls, (Calls{"tick", "tock", "tick", "tock", "tick", "tock"}));
}

TEST_F(AnimatorEventsTest, LoopAtFrameRateMatchesTheLongFrame) {
  Fighter f = makeFighter(world(), loopController());
  // The same 1.3 s as the two long frames above, cut into ordinary frames. The six calls must
  // match, so no event may be lost or doubled where a frame ends or the clip wraps.
  seconds(1.3);
  EXPECT_EQ(f.probe->calls, (Calls{"tick", "tock", "tick", "tock", "tick", "tock"}));
}

TEST_F(AnimatorEventsTest, SwingAgainRaisesItsEventsAgain) {
  Fighter f = makeFighter(world(), punchController());
  f.animator->SetTrigger("punch");
  // One second covers the 0.6 s swing and leaves the animator in `idle`, where the second press
  // can be taken at once.
  seconds(1.0);
  f.animator->SetTrigger("punch");
  seconds(1.0);
  EXPECT_EQ(f.probe->calls, (Calls{"enable", "disable", "enable", "disable"}));
}

TEST_F(AnimatorEventsTest, EventCallsTheFirstComponentWithThatOperationOnItsOwnObject) {
  Fighter f = makeFighter(world(), punchController());
  // Both probes register the same operations. The one added first takes the call and the search
  // stops there, so `second` stays empty.
  auto& second = f.object->addComponent<EventProbe>();
  // Gets no trigger of its own, so a call recorded here could only have come from the first
  // fighter's events.
  Fighter other = makeFighter(world(), punchController(), "Other");
  f.animator->SetTrigger("punch");
  seconds(1.0);
  EXPECT_EQ(f.probe->calls, (Calls{"enable", "disable"}));
  EXPECT_TRUE(second.calls.empty());
  EXPECT_TRUE(other.probe->calls.empty());
}

TEST_F(AnimatorEventsTest, EventArgumentReachesTheOperation) {
  // The event sets the animator's own trigger, which chains the next state.
  auto controller = AnimatorControllerBuilder()
                        .trigger("next")
                        .state("windup", 0.3f).event(0.1f, "SetTrigger", {"next"}).event(0.2f, "say", {"hup"})
                        .state("strike", 0.3f)
                        .transition("windup", "strike").whenTrigger("next").exitTime(1.0f)
                        .build();
  // The probe has no `SetTrigger`, so that event passes over it and reaches the animator, which is
  // itself a component of the object.
  Fighter f = makeFighter(world(), controller);
  // At 0.25 s both events have run, but the transition also waits for the end of the clip at 0.3
  // s. The trigger is therefore still set. The next 0.1 s crosses that end, enters `strike` and
  // spends the trigger.
  seconds(0.25);
  EXPECT_EQ(f.probe->calls, Calls{"hup"});
  EXPECT_TRUE(f.animator->GetBool("next"));
  seconds(0.1);
  EXPECT_TRUE(f.animator->isInState("strike"));
  EXPECT_FALSE(f.animator->GetBool("next"));
}

TEST_F(AnimatorEventsTest, MissingOperationWarnsOnceNotEveryPass) {
  auto controller = AnimatorControllerBuilder().state("walk", 0.2f).loop().event(0.1f, "Footstep").event(0.15f, "tick").build();
  Fighter f = makeFighter(world(), controller);
  // Ten passes of 0.2 s. The unanswered event comes up in each of them but is logged once, while
  // the tick after it is recorded all ten times.
  seconds(2.0);
  EXPECT_EQ(engine.log().countContaining("'Footstep'"), 1u);
  EXPECT_EQ(f.probe->calls.size(), 10u);  // the events after it still run
}

TEST_F(AnimatorEventsTest, EventThatHidesItsObjectEndsTheFramesEvents) {
  auto controller = AnimatorControllerBuilder()
                        .state("fall", 1.0f).event(0.1f, "tick").event(0.2f, "hide").event(0.3f, "tock")
                        .build();
  Fighter f = makeFighter(world(), controller);
  // The frame spans all three event times. Hiding at 0.2 s must stop the walk through them, or
  // tock at 0.3 s would be recorded too.
  engine.frame(0.5);
  EXPECT_EQ(f.probe->calls, (Calls{"tick", "hide"}));
  EXPECT_FALSE(f.object->activeSelf());
  frames(10);
  EXPECT_EQ(f.probe->calls, (Calls{"tick", "hide"}));
  // Shown again, it plays on from where the hiding event left it.
  f.object->setActive(true);
  // Play resumes at 0.2 s, not at the 0.5 s the long frame asked for, so 0.15 s more reaches 0.35
  // s and passes tock. Had the state kept the whole frame, tock would already lie behind it.
  engine.frame(0.15);
  EXPECT_EQ(f.probe->calls, (Calls{"tick", "hide", "tock"}));
}

TEST_F(AnimatorEventsTest, EventThatDestroysItsObjectEndsTheFramesEvents) {
  auto controller = AnimatorControllerBuilder().state("die", 1.0f).event(0.1f, "vanish").event(0.2f, "tick").build();
  Fighter f = makeFighter(world(), controller);
  Calls seen;
  // The probe goes away with its object, so `f.probe->calls` can't be read after the frame. The
  // local list keeps the record.
  f.probe->outlives = &seen;
  ObjectRef ref = f.object->ref();
  engine.frame(0.5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(seen, Calls{"vanish"});
  frames(3);
  EXPECT_EQ(engine.log().countContaining("Animator"), 0u);
}

TEST_F(AnimatorEventsTest, SpeedZeroFreezesStateAndEvents) {
  Fighter f = makeFighter(world(), punchController());
  f.animator->SetTrigger("punch");
  frames(6);  // 0.1 s in
  f.animator->speed = 0.0f;
  const float at = f.animator->normalizedTime();
  seconds(3.0);
  EXPECT_TRUE(f.animator->isInState("punchR"));
  EXPECT_FLOAT_EQ(f.animator->normalizedTime(), at);
  EXPECT_TRUE(f.probe->calls.empty());
  f.animator->speed = 1.0f;
  // From 0.1 s this plays on to 0.3 s, past enable at 0.2 s and short of disable at 0.45 s. Time
  // spent at speed zero must not be made up.
  seconds(0.2);
  EXPECT_EQ(f.probe->calls, Calls{"enable"});
}

TEST_F(AnimatorEventsTest, PausedClockSlowsTheAnimatorAThousandfold) {
  Fighter f = makeFighter(world(), punchController());
  f.animator->SetTrigger("punch");
  frames(1);
  engine.time().setTimeScale(0.001);
  const float at = f.animator->normalizedTime();
  seconds(10.0);  // 0.01 s of game time
  EXPECT_TRUE(f.animator->isInState("punchR"));
  // Normalized time is a share of the 0.6 s clip, so 0.01 s of play moves it by about 0.0167. With
  // the first frame that makes roughly 0.027 s, still far from the event at 0.2 s.
  EXPECT_NEAR(f.animator->normalizedTime() - at, 0.01f / 0.6f, 1e-4);
  EXPECT_TRUE(f.probe->calls.empty());
  engine.time().setTimeScale(1.0);
  seconds(1.0);
  EXPECT_EQ(f.probe->calls, (Calls{"enable", "disable"}));
}

TEST_F(AnimatorEventsTest, EventAtTheStartRaisesOnEntryOncePerPass) {
  auto controller = AnimatorControllerBuilder()
                        .trigger("punch")
                        .state("idle", 1.0f).loop()
                        .state("jab", 0.25f).event(0.0f, "tick").event(0.25f, "tock")
                        .transition("idle", "jab").whenTrigger("punch")
                        .transition("jab", "idle").exitTime(1.0f)
                        .build();
  Fighter f = makeFighter(world(), controller);
  f.animator->SetTrigger("punch");
  // The event at 0.0 s lies on the very point where the state is entered. A check only for times
  // later than the previous position would miss it.
  frames(1);
  EXPECT_EQ(f.probe->calls, Calls{"tick"});
  // The jab ends at 0.25 s and the remaining time plays in `idle`. Its last event shares that
  // moment with the exit transition and has to be raised first.
  seconds(0.5);
  EXPECT_EQ(f.probe->calls, (Calls{"tick", "tock"}));  // the end's event too, before it leaves
}

}  // namespace
}  // namespace cb::test
