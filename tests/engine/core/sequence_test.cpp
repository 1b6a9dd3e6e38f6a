/*
 * Checks timed sequences and delayed calls on a component: when they resume, which clock they
 * count on and what ends them. Stepper supplies coroutines that raise a counter around their
 * waits, and the tests advance the engine by seconds and read the counter. Time scale and held
 * play slow or stop game time but leave realtime waits running. Destroying or hiding the object,
 * stopping, throwing and loading a scene are the ways a sequence is cut short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class Stepper : public ComponentOf<Stepper> {
 public:
  static constexpr const char* kTypeName = "Stepper";
  int steps = 0;
  int pinged = 0;
  bool hideSelfMidway = false;

  // The step is counted before the wait, so the first falls inside startSequence and the sequence
  // lives one gap beyond its last step. countTo(3, 1.0) steps at 0, 1 and 2 s and ends at 3 s.
  Sequence countTo(int n, double gap) {
    for (int i = 0; i < n; ++i) {
      ++steps;
      // On the second step the sequence hides its own object, so it is ended while its own code is
      // still running.
      if (hideSelfMidway && i == 1) gameObject().setActive(false);
      co_await wait(gap);
    }
  }
  Sequence realtimeOnce(double s) {
    co_await waitRealtime(s);
    ++steps;
  }
  Sequence throwAfter(double gap) {
    co_await wait(gap);
    ++steps;
    throw std::runtime_error("the crate broke");
  }
  void Ping() { ++pinged; }

  // Registers Ping by name, which is how invoke("Ping", delay) finds it without being handed a
  // function.
  static void describe(TypeBuilder<Stepper>& t) { t.op("Ping", &Stepper::Ping); }
};

using SequenceTest = EngineTest;

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
  auto& s = world().createObject("s").addComponent<Stepper>();
  s.startSequence(s.countTo(3, 1.0));
  EXPECT_EQ(s.steps, 1);
  seconds(1.0);
  EXPECT_EQ(s.steps, 2);
  seconds(1.0);
  EXPECT_EQ(s.steps, 3);
  seconds(1.0);
  // The wait after the third step has to run out too before the sequence is gone.
  EXPECT_EQ(s.runningSequences(), 0u);
}

TEST_F(SequenceTest, GameTimeWaitsSlowUnderTimeScaleButRealtimeWaitsDoNot) {
  auto& game = world().createObject("game").addComponent<Stepper>();
  auto& real = world().createObject("real").addComponent<Stepper>();
  game.startSequence(game.countTo(2, 3.0));
  real.startSequence(real.realtimeOnce(3.0));
  engine.time().setTimeScale(0.001);
  seconds(3.1);
  EXPECT_EQ(game.steps, 1);  // 3.1 ms of game time passed
  EXPECT_EQ(real.steps, 1);
  engine.time().setTimeScale(1.0);
  // Together with the 0.0031 s from before, game time reaches 3.0031 s, just past the 3.0 s wait.
  seconds(3.0);
  EXPECT_EQ(game.steps, 2);
}

// Held play (an advert over the game): game time stops dead, whatever the scale, and the
// scale the game set is the one that counts again on release.
TEST_F(SequenceTest, HeldPlayStopsGameTimeAndKeepsTheScaleButRealtimeWaitsRun) {
  auto& game = world().createObject("game").addComponent<Stepper>();
  auto& real = world().createObject("real").addComponent<Stepper>();
  game.startSequence(game.countTo(2, 1.0));
  real.startSequence(real.realtimeOnce(2.0));
  game.invoke("Ping", 0.5);
  engine.time().setTimeScale(0.5);
  engine.time().setPlayHeld(true);
  const double before = engine.time().time();
  // Longer than the waits and the delayed call, so whatever counted held time would have fired by
  // now.
  seconds(5.0);
  EXPECT_DOUBLE_EQ(engine.time().time(), before);
  // Physics must not have saved up steps to run in a burst on release.
  EXPECT_EQ(engine.time().takeFixedSteps(), 0);
  EXPECT_EQ(game.steps, 1);
  EXPECT_EQ(game.pinged, 0);
  EXPECT_EQ(real.steps, 1);
  EXPECT_DOUBLE_EQ(engine.time().timeScale(), 0.5);
  engine.time().setPlayHeld(false);
  // Ping was due after 0.5 s and fires. The 1.0 s wait is not over until the next second brings
  // game time to 1.05 s.
  seconds(1.1);  // 0.55 s of game time at the kept scale
  EXPECT_EQ(game.pinged, 1);
  EXPECT_EQ(game.steps, 1);
  seconds(1.0);
  EXPECT_EQ(game.steps, 2);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDestroyedOrDeactivatedOrStopped) {
  struct Case {
    const char* name;
    void (*end)(Stepper&);
  };
  const Case cases[] = {
      {"destroyed", [](Stepper& s) { s.world().destroy(s.object()); }},
      {"deactivated", [](Stepper& s) { s.gameObject().setActive(false); }},
      {"stopped", [](Stepper& s) { s.stopSequences(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& obj = world().createObject(c.name);
    auto& s = obj.addComponent<Stepper>();
    ObjectRef ref = obj.ref();
    s.startSequence(s.countTo(10, 0.5));
    // Ended right after the first step, which ran inside startSequence, so the count must stay at
    // 1.
    c.end(s);
    seconds(2.0);
    // In the destroyed case s and obj no longer refer to live objects, so they may be touched only
    // while the reference still resolves.
    if (ref) {
      EXPECT_EQ(s.steps, 1);
      EXPECT_EQ(s.runningSequences(), 0u);
      obj.setActive(true);
      seconds(2.0);
      EXPECT_EQ(s.steps, 1);  // reactivation does not bring it back
    }
  }
}

// A throw ends only that sequence, and is told in the book of the engine it ran in.
TEST_F(SequenceTest, ASequenceThatThrowsEndsThereAndItsEngineAloneHearsOfIt) {
  // A second live engine, there to show that the message goes to one book and not to both.
  Engine bystander(std::make_unique<MemoryPreferenceStore>(), 1);
  auto& s = world().createObject("s").addComponent<Stepper>();
  s.startSequence(s.throwAfter(1.0));
  s.startSequence(s.countTo(3, 1.0));
  seconds(1.0);
  // After 1 s the thrower is gone and only countTo is left.
  EXPECT_EQ(s.runningSequences(), 1u);
  seconds(2.0);
  // Three steps from countTo and one from throwAfter, counted just before its throw.
  EXPECT_EQ(s.steps, 4) << "the other sequence ran on";
  EXPECT_EQ(engine.log().countContaining("timed sequence ended by an exception: the crate broke"), 1u);
  EXPECT_EQ(bystander.log().countContaining("timed sequence"), 0u);
}

TEST_F(SequenceTest, SequenceThatHidesItsOwnObjectEndsCleanly) {
  auto& s = world().createObject("self").addComponent<Stepper>();
  s.hideSelfMidway = true;
  s.startSequence(s.countTo(5, 0.1));
  seconds(1.0);
  // Steps at 0 and 0.1 s, then nothing: the remaining three of the five never run.
  EXPECT_EQ(s.steps, 2);
  EXPECT_EQ(s.runningSequences(), 0u);
}

TEST_F(SequenceTest, SequenceCannotStartOnAnInactiveObject) {
  auto& obj = world().createObject("off");
  auto& s = obj.addComponent<Stepper>();
  obj.setActive(false);
  // Refused outright: not even the part before the first wait runs, unlike on an active object.
  s.startSequence(s.countTo(3, 0.1));
  EXPECT_EQ(s.steps, 0);
}

TEST_F(SequenceTest, DelayedCallsByNameCanBeCancelledByName) {
  auto& s = world().createObject("s").addComponent<Stepper>();
  s.invoke("Ping", 1.0);
  // A call given its own function needs no registered name; the name serves only to find and
  // cancel it. The 100 would stand out in pinged if the cancel failed.
  s.invoke("Other", 1.0, [&s] { s.pinged += 100; });
  EXPECT_TRUE(s.isInvoking("Ping"));
  s.cancelInvoke("Other");
  seconds(0.9);
  EXPECT_EQ(s.pinged, 0);
  seconds(0.2);
  EXPECT_EQ(s.pinged, 1);
  EXPECT_FALSE(s.isInvoking("Ping"));
}

TEST_F(SequenceTest, DelayedCallsCountGameTime) {
  auto& s = world().createObject("s").addComponent<Stepper>();
  engine.time().setTimeScale(0.001);
  s.invoke("Ping", 3.0);
  // 10 s at this scale is 0.01 s of game time, far short of 3.0. The 3 s at full scale below bring
  // it to 3.01 s.
  seconds(10.0);
  EXPECT_EQ(s.pinged, 0);
  engine.time().setTimeScale(1.0);
  seconds(3.0);
  EXPECT_EQ(s.pinged, 1);
}

// A scale that is no number or infinite would make game time NaN or infinite for the rest of
// the run, and every wait with it: the clock refuses it and keeps the scale it had.
TEST_F(SequenceTest, ATimeScaleThatIsNoNumberOrInfiniteIsRefusedAndTheClockRunsOn) {
  auto& s = world().createObject("s").addComponent<Stepper>();
  s.startSequence(s.countTo(3, 1.0));
  engine.time().setTimeScale(0.5);
  // taken is what setTimeScale returns and kept is the scale in force afterwards. Finite values
  // out of range count as taken but are pulled to the nearest limit, while NaN and the infinities
  // return false and change nothing.
  const struct {
    const char* name;
    double scale;
    bool taken;
    double kept;
  } cases[] = {
      {"not a number", std::nan(""), false, 0.5},
      {"infinite", HUGE_VAL, false, 0.5},
      {"minus infinite", -HUGE_VAL, false, 0.5},
      {"far too large", 1e300, true, Time::kMaxTimeScale},
      {"below zero", -2.0, true, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set afresh for each case, so that 0.5 afterwards means the old scale was kept and not left
    // over from another case.
    engine.time().setTimeScale(0.5);
    EXPECT_EQ(engine.time().setTimeScale(c.scale), c.taken);
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), c.kept);
  }
  engine.time().setTimeScale(std::nan(""));
  engine.time().setTimeScale(1.0);
  // No frame ran during the cases, so this is the first second on the clock and ends just the
  // first wait.
  seconds(1.0);
  EXPECT_TRUE(std::isfinite(engine.time().time()));
  EXPECT_EQ(s.steps, 2) << "waits still end after a refused scale";
  engine.time().setTimeScale(1e300);
  // Even at the largest scale allowed, game time must add up to a finite number.
  seconds(10.0);
  EXPECT_TRUE(std::isfinite(engine.time().time()));
}

TEST_F(SequenceTest, DelayedCallsEndWithTheirComponent) {
  auto& obj = world().createObject("s");
  auto& s = obj.addComponent<Stepper>();
  int fired = 0;
  s.invoke("Later", 0.5, [&fired] { ++fired; });
  // Destroyed well before the call is due at 0.5 s, so the call must go with its component.
  world().destroy(obj.ref());
  seconds(1.0);
  EXPECT_EQ(fired, 0);
}

TEST_F(SequenceTest, SceneLoadEndsSequencesAndCallsOfTheOldScene) {
  int fired = 0;
  engine.scenes().registerScene("A", [&fired](World& w) {
    auto& s = w.createObject("s").addComponent<Stepper>();
    s.invoke("Late", 1.0, [&fired] { ++fired; });
  });
  engine.scenes().registerScene("B", [](World&) {});
  engine.scenes().loadNow("A");
  auto* s = world().findComponent<Stepper>();
  ASSERT_NE(s, nullptr);
  s->startSequence(s->countTo(5, 0.5));
  // The raw pointer s dangles once the old scene is gone, so the check after the load goes through
  // a reference.
  Ref<Stepper> ref(s);
  engine.scenes().load("B");
  frames(1);
  EXPECT_FALSE(ref);
  // Runs past 1.0 s, when Late would have fired had it outlived its scene.
  seconds(2.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine.scenes().activeScene(), "B");
}

}  // namespace
}  // namespace cb::test
