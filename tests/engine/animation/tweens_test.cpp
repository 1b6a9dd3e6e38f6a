// Tweens on the engine clock: exact landings, loops, callbacks, and targets that go away.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/internal/tween_runner.h"
#include "engine/animation/tweens.h"
#include "engine/core/game_object.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class TweensTest : public EngineTest {
 protected:
  // Bound before each test body runs and good only until the object is destroyed. Tests that
  // destroy the box ask the tween handle or the manager afterwards, not this reference.
  GameObject& box = world().createObject("Box");
  Tweens& tweens() { return Tweens::of(world()); }
  Vec3 scaleNow() const { return box.transform().localScale; }
};

// One row for each property under test. The start function makes the tween through the public
// call, and the two checks compare the whole value with ==, so a landing that is off by one
// rounding step fails.
struct Property {
  const char* name;
  std::function<Tween(Tweens&, ObjectRef)> start;  // over 1 s
  std::function<bool(const Transform&)> atStart;
  std::function<bool(const Transform&)> atTarget;
};

// Values whose plain interpolation at 1 misses the target by a rounding step, so only an
// exact landing passes.
const Vec3 kFrom{1.1f, 3.3f, 1.1f};
const Vec3 kTo{0.35f, 0.7f, -3.3f};
const Quat kFromTurn = quatFromEulerDegrees({10.0f, 20.0f, 30.0f});
const Quat kTurn = quatFromEulerDegrees({-35.0f, 95.0f, 7.0f});

const Property kProperties[] = {
    {"scale", [](Tweens& t, ObjectRef o) { return t.scale(o, kTo, 1.0f); },
     [](const Transform& t) { return t.localScale == kFrom; }, [](const Transform& t) { return t.localScale == kTo; }},
    {"localPosition", [](Tweens& t, ObjectRef o) { return t.localPosition(o, kTo, 1.0f); },
     [](const Transform& t) { return t.localPosition == kFrom; }, [](const Transform& t) { return t.localPosition == kTo; }},
    {"localRotation", [](Tweens& t, ObjectRef o) { return t.localRotation(o, kTurn, 1.0f); },
     [](const Transform& t) { return t.localRotation == kFromTurn; },
     [](const Transform& t) { return t.localRotation == kTurn; }},
};

// The realtime flag goes to the tween and timeScale to the engine, so a row can pair a stopped
// game with a tween that must still run.
struct Clock {
  const char* name;
  bool realtime;
  double timeScale;
};

TEST_F(TweensTest, LandsExactlyOnTargetAtItsEndOnEitherClock) {
  // The real-time clock runs on through a pause; the game clock at half speed takes twice as long.
  const Clock clocks[] = {{"game", false, 1.0}, {"game at half speed", false, 0.5}, {"real, paused", true, 0.0}};
  for (const Property& p : kProperties) {
    for (const Clock& c : clocks) {
      SCOPED_TRACE(std::string(p.name) + " on the " + c.name + " clock");
      // A fresh target for each pair of property and clock, so no tween or value from an earlier
      // pass can colour the next.
      GameObject& o = world().createObject("Target");
      o.transform().localScale = kFrom;
      o.transform().localPosition = kFrom;
      o.transform().localRotation = kFromTurn;
      engine.time().setTimeScale(c.timeScale);
      // Frames needed for one second of the tween's own clock: 60 / 1.0 = 60 in game time, 60 /
      // 0.5 = 120 at half speed. A real-time tween divides by 1.0 whatever the scale, which also
      // keeps the paused row from dividing by zero.
      const int framesToEnd = static_cast<int>(60 / (c.realtime ? 1.0 : c.timeScale));
      int completed = 0;
      // The callback holds a reference to a counter local to this pass, so the tween has to be
      // over before the pass ends.
      p.start(tweens(), o.ref()).realtime(c.realtime).onComplete([&] { ++completed; });
      EXPECT_TRUE(p.atStart(o.transform()));
      // One frame short of the end the target must not be reached and the callback not called; the
      // single frame after it must do both.
      frames(framesToEnd - 1);
      EXPECT_FALSE(p.atTarget(o.transform()));
      EXPECT_EQ(completed, 0);
      frames(1);
      EXPECT_TRUE(p.atTarget(o.transform()));
      EXPECT_EQ(completed, 1);
      // Half a second more shows that a finished tween neither writes again nor calls back a
      // second time.
      frames(30);
      EXPECT_TRUE(p.atTarget(o.transform()));
      EXPECT_EQ(completed, 1);
      engine.time().setTimeScale(1.0);
    }
  }
}

// Starts a one-second tween of its own object's scale in its first frame update.
class GrowOnFirstUpdate : public ComponentOf<GrowOnFirstUpdate> {
 public:
  static constexpr const char* kTypeName = "GrowOnFirstUpdate";
  void update() override {
    // Without this guard every update would start a new scale tween, which takes over from the one
    // before, and the growth would begin again each frame.
    if (done_) return;
    done_ = true;
    Tweens::of(world()).scale(object(), Vec3(2.0f), 1.0f);
  }

 private:
  bool done_ = false;
};

TEST_F(TweensTest, TweenMadeDuringAFrameMovesFromTheNextWhoeverMadeIt) {
  // The runner already exists and ticks after this component's update in the same frame.
  tweens();
  box.addComponent<GrowOnFirstUpdate>();
  frames(1);
  EXPECT_EQ(scaleNow(), Vec3(1.0f));
  // The frame that made the tween does not count, so frame 60 overall is only 59/60 of the way and
  // frame 61 lands.
  frames(59);
  EXPECT_LT(scaleNow().x, 2.0f);
  frames(1);
  EXPECT_EQ(scaleNow(), Vec3(2.0f));
}

TEST_F(TweensTest, GameClockTweenHoldsStillWhilePaused) {
  tweens().scale(box.ref(), Vec3(2.0f), 1.0f);
  engine.time().setTimeScale(0.0);
  seconds(5.0);
  EXPECT_EQ(scaleNow(), Vec3(1.0f));
  // Standing still is not ending: with no game time passing the tween stays in the manager's
  // count, ready to go on.
  EXPECT_EQ(tweens().activeCount(), 1u);
}

TEST_F(TweensTest, PingPongGoesThereAndBackAndEndsAtTheStart) {
  int completed = 0;
  // The two loops are two passes of one second, out and back, and onComplete belongs to the whole
  // run: it fires once at frame 120 and not at the turn.
  tweens().scale(box.ref(), Vec3(3.0f), 1.0f).loops(2, LoopType::PingPong).onComplete([&] { ++completed; });
  frames(30);
  // Half way through the first pass the scale is 1 + (3 - 1) * 0.5 = 2, which also shows that a
  // tween given no ease moves evenly.
  EXPECT_NEAR(scaleNow().x, 2.0f, 1e-4);
  frames(30);
  EXPECT_NEAR(scaleNow().x, 3.0f, 1e-4);
  frames(30);
  EXPECT_NEAR(scaleNow().x, 2.0f, 1e-4);  // on the way back
  EXPECT_EQ(completed, 0);
  frames(30);
  // The turning point above is only compared closely, but the end of the last pass must give back
  // the starting value exactly.
  EXPECT_EQ(scaleNow(), Vec3(1.0f));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, RestartLoopJumpsBackAndEndsAtTheTarget) {
  tweens().localPosition(box.ref(), Vec3(4.0f, 0.0f, 0.0f), 1.0f).loops(3, LoopType::Restart);
  // 90 frames are one and a half passes. The second pass began again from 0, so half of it gives 4
  // * 0.5 = 2.
  frames(90);
  EXPECT_NEAR(box.transform().localPosition.x, 2.0f, 1e-4);  // half way through the second pass
  // Three passes take 180 frames and this makes 210, so the tween has landed and left the active
  // count with 30 frames to spare.
  frames(120);
  EXPECT_EQ(box.transform().localPosition, Vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweensTest, EndlessPingPongNeverCompletesUntilKilled) {
  int completed = 0;
  Tween t = tweens().scale(box.ref(), Vec3(2.0f), 0.5f).loops(-1, LoopType::PingPong).onComplete([&] { ++completed; });
  // A loop count of -1 has no end. 10.25 s is 20.5 passes of half a second, which puts the scale
  // half way out on an outward pass, clear of both ends, so a jump to either end on kill would
  // show.
  seconds(10.25);
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(completed, 0);
  EXPECT_GT(scaleNow().x, 1.0f);
  // Kill leaves the value where it is: no jump to the start or the target, and no completion
  // callback.
  tweens().kill(t);
  const Vec3 held = scaleNow();
  seconds(1.0);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(scaleNow(), held);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweensTest, LongFrameOverSeveralPassesStillEndsExactly) {
  tweens().scale(box.ref(), Vec3(5.0f), 0.1f).loops(3, LoopType::PingPong);
  // One frame of 1.0 s is longer than the whole run of 3 * 0.1 s, so the end value has to follow
  // from the number of passes and not from where the extra time would fall.
  engine.frame(1.0);
  EXPECT_EQ(scaleNow(), Vec3(5.0f));  // an odd number of passes ends at the target
}

TEST_F(TweensTest, DestroyedTargetEndsTheTweenWithoutItsCallback) {
  int completed = 0;
  Tween t = tweens().scale(box.ref(), Vec3(2.0f), 1.0f).onComplete([&] { ++completed; });
  seconds(0.5);
  world().destroy(box.ref());
  seconds(1.0);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
  t.ease(Ease::OutBounce).delay(1.0f);  // a handle to a tween that ended is harmless
}

TEST_F(TweensTest, TargetDestroyedOnItsLastFrameGetsNoCallback) {
  int completed = 0;
  tweens().scale(box.ref(), Vec3(2.0f), 0.5f).onComplete([&] { ++completed; });
  // Half a second is 30 frames, so the destroy comes just before the frame that would land the
  // tween and call back.
  frames(29);
  world().destroy(box.ref());  // pending until the frame ends, yet already gone to the tween
  frames(5);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweensTest, KillAllStopsOnlyThatTargetsTweens) {
  GameObject& other = world().createObject("Other");
  int completed = 0;
  tweens().scale(box.ref(), Vec3(2.0f), 1.0f).onComplete([&] { ++completed; });
  tweens().localPosition(box.ref(), Vec3(1.0f), 1.0f).onComplete([&] { ++completed; });
  // Adding 10 here and 1 above tells the callbacks apart: a total of exactly 10 means that the
  // other object's tween finished and neither of the box's did.
  tweens().scale(other.ref(), Vec3(2.0f), 1.0f).onComplete([&] { completed += 10; });
  seconds(0.5);
  tweens().killAll(box.ref());
  seconds(1.0);
  EXPECT_EQ(completed, 10);
  EXPECT_LT(scaleNow().x, 2.0f);
  EXPECT_EQ(other.transform().localScale, Vec3(2.0f));
}

TEST_F(TweensTest, ANewTweenOfAPropertyTakesItOverAndTheOtherPropertiesPlayOn) {
  int oldDone = 0;
  int newDone = 0;
  int turnDone = 0;
  tweens().scale(box.ref(), Vec3(3.0f), 1.0f).onComplete([&] { ++oldDone; });
  tweens().localRotation(box.ref(), quatFromEulerDegrees({0.0f, 90.0f, 0.0f}), 1.0f).onComplete([&] { ++turnDone; });
  seconds(0.5);
  const Vec3 halfway = scaleNow();
  // Starts from the scale of the moment, about 2, and heads for 1. The old tween would have ended
  // half a second from now, so if both still ran they would write the same property in turn.
  tweens().scale(box.ref(), Vec3(1.0f), 1.0f).onComplete([&] { ++newDone; });
  seconds(0.5);
  EXPECT_EQ(turnDone, 1);  // another property: untouched
  EXPECT_LT(scaleNow().x, halfway.x);  // on its way back, not still growing
  // The new tween needs one second from its start at 0.5 s. This brings the clock to 1.6 s, past
  // both its end and the time the old one would have called back.
  seconds(0.6);
  EXPECT_EQ(oldDone, 0);
  EXPECT_EQ(newDone, 1);
  EXPECT_EQ(scaleNow(), Vec3(1.0f));
}

TEST_F(TweensTest, DelayWaitsAndStartsFromTheValueThen) {
  tweens().localPosition(box.ref(), Vec3(10.0f, 0.0f, 0.0f), 1.0f).delay(0.5f);
  seconds(0.25);
  EXPECT_EQ(box.transform().localPosition, Vec3(0.0f));
  box.transform().localPosition = Vec3(6.0f, 0.0f, 0.0f);  // moved while it waited
  // One second in, the tween has waited 0.5 s and run 0.5 s: from 6 towards 10 that is 8. A start
  // value taken when the tween was made would give 5.
  seconds(0.75);
  EXPECT_NEAR(box.transform().localPosition.x, 8.0f, 1e-3);
  seconds(0.5);
  EXPECT_EQ(box.transform().localPosition, Vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(TweensTest, EaseShapesTheWay) {
  tweens().scale(box.ref(), Vec3(2.0f), 1.0f).ease(Ease::OutBounce);
  frames(30);
  // At half time t = 0.5 the bounce curve gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625,
  // so the scale is 1.765625 where an even tween would be at 1.5.
  EXPECT_NEAR(scaleNow().x, 1.765625f, 1e-5);
}

TEST_F(TweensTest, CallbackMayChainTheNextTween) {
  bool back = false;
  tweens().scale(box.ref(), Vec3(2.0f), 0.5f).onComplete([&] {
    // Made while the first tween is ending, on the same property. It must not move in that frame,
    // which is why the scale still reads 2 at frame 30 and the way back takes 30 full frames.
    tweens().scale(box.ref(), Vec3(1.0f), 0.5f).onComplete([&] { back = true; });
  });
  frames(30);
  EXPECT_EQ(scaleNow(), Vec3(2.0f));
  frames(29);
  EXPECT_FALSE(back);
  frames(1);
  EXPECT_TRUE(back);
  EXPECT_EQ(scaleNow(), Vec3(1.0f));
}

TEST_F(TweensTest, OneManagerPerEngineThatSurvivesSceneLoads) {
  Tweens& first = tweens();
  EXPECT_EQ(&tweens(), &first);
  EXPECT_EQ(world().findComponents<TweenRunner>(true).size(), 1u);

  engine.scenes().registerScene("Menu", [](World& w) { w.createObject("Logo"); });
  GameObject& kept = world().createObject("Kept");
  // The target has to outlive the scene change, or the tween would end with it and say nothing
  // about whether the manager lives on.
  world().dontDestroyOnLoad(kept.ref());
  tweens().scale(kept.ref(), Vec3(2.0f), 1.0f);
  ASSERT_TRUE(engine.scenes().loadNow("Menu"));
  EXPECT_EQ(&tweens(), &first);
  seconds(1.1);
  EXPECT_EQ(kept.transform().localScale, Vec3(2.0f));
  EXPECT_EQ(world().findComponents<TweenRunner>(true).size(), 1u);
}

TEST(TweensEngines, EachEngineGetsItsOwnManager) {
  Log::setEcho(false);
  // The second run catches a manager remembered from the first engine, which is gone by then.
  for (int run = 0; run < 2; ++run) {
    Engine engine;
    GameObject& box = engine.world().createObject("Box");
    Tweens::of(engine.world()).scale(box.ref(), Vec3(3.0f), 0.5f);
    engine.runFrames(40, 1.0 / 60.0);
    EXPECT_EQ(box.transform().localScale, Vec3(3.0f)) << "run " << run;
    EXPECT_EQ(engine.world().findComponents<TweenRunner>(true).size(), 1u);
  }
}

TEST(TweensEngines, ATweenOfAnotherEnginesObjectRunsOnThatEnginesClock) {
  Log::setEcho(false);
  Engine outer;
  GameObject& box = outer.world().createObject("Box");
  Engine inner;
  // Asked of the other engine's manager, the tween is still kept by the box's own world.
  Tween grow = Tweens::of(inner.world()).scale(box.ref(), Vec3(3.0f), 0.5f);
  EXPECT_EQ(Tweens::of(inner.world()).activeCount(), 0u);
  EXPECT_EQ(Tweens::of(outer.world()).activeCount(), 1u);
  // 40 frames are about 0.67 s, enough to finish the tween if the inner engine drove it.
  inner.runFrames(40, 1.0 / 60.0);
  EXPECT_EQ(box.transform().localScale, Vec3(1.0f));  // the inner engine's frames do not move it
  outer.runFrames(40, 1.0 / 60.0);
  EXPECT_EQ(box.transform().localScale, Vec3(3.0f));
  // Both calls go through the inner manager, yet both must reach the box's own world: the kill
  // empties the outer count.
  Tweens::of(inner.world()).scale(box.ref(), Vec3(1.0f), 0.5f);
  Tweens::of(inner.world()).killAll(box.ref());
  EXPECT_EQ(Tweens::of(outer.world()).activeCount(), 0u);

  // A tween of nothing is told in the book of the engine whose manager was asked.
  const ObjectRef gone = box.ref();
  outer.world().destroy(gone);
  outer.frame(1.0 / 60.0);
  EXPECT_FALSE(Tweens::of(inner.world()).scale(gone, Vec3(2.0f), 0.5f).isActive());
  EXPECT_EQ(inner.log().countContaining("tweens: the target is missing"), 1u);
  EXPECT_EQ(outer.log().countContaining("tweens: the target is missing"), 0u);
}

}  // namespace
}  // namespace cb::test
