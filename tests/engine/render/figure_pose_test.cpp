// Jointed figures posed from the move they play: each blow winds up, strikes and recovers,
// a fall ends lying still, and a change of move eases over a few frames instead of snapping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/figure_pose.h"
#include "engine/render/frame_collector.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

struct Key {
  PoseClip clip;
  float t;
  float FigurePose::*joint;
  float below;  // the joint is under this...
  float above;  // ...and over this
  const char* what;
};

TEST(FigurePose, BlowsWindUpStrikeAndRecoverAndAFallEndsLyingDown) {
  const std::vector<Key> keys{
      {PoseClip::JabRight, 0.27f, &FigurePose::shoulderR, 1.0f, 0.1f, "the right fist is drawn back"},
      {PoseClip::JabRight, 0.45f, &FigurePose::shoulderR, -1.3f, -2.0f, "the right arm is out in front"},
      {PoseClip::JabRight, 0.45f, &FigurePose::elbowR, 0.3f, -0.1f, "and straight"},
      {PoseClip::JabRight, 1.0f, &FigurePose::shoulderR, -0.9f, -1.3f, "back on guard"},
      {PoseClip::JabLeft, 0.45f, &FigurePose::shoulderL, -1.3f, -2.0f, "the left arm strikes"},
      {PoseClip::KickLeft, 0.27f, &FigurePose::kneeL, 2.0f, 1.3f, "the knee is chambered"},
      {PoseClip::KickLeft, 0.45f, &FigurePose::hipL, -1.3f, -1.8f, "the left leg is out in front"},
      {PoseClip::KickRight, 0.45f, &FigurePose::hipR, -1.3f, -1.8f, "the right leg is out in front"},
      {PoseClip::KickRight, 1.0f, &FigurePose::hipR, 0.05f, -0.05f, "the foot is back down"},
      {PoseClip::Slam, 0.5f, &FigurePose::lift, 1.5f, 0.8f, "the hero is in the air"},
      {PoseClip::Slam, 0.7f, &FigurePose::lift, 0.0f, -0.5f, "and crouched where it landed"},
      {PoseClip::Flinch, 0.3f, &FigurePose::lean, -0.2f, -0.6f, "the head snaps back"},
      {PoseClip::Fall, 1.0f, &FigurePose::fall, 1.6f, 1.4f, "on its back"},
  };
  for (const Key& k : keys) {
    const float v = samplePose(k.clip, k.t, 0.0f, 0.0f).*k.joint;
    EXPECT_LT(v, k.below) << k.what;
    EXPECT_GT(v, k.above) << k.what;
  }
  // Past its end a fallen figure lies still.
  EXPECT_EQ(poseDistance(samplePose(PoseClip::Fall, 1.0f, 0, 0), samplePose(PoseClip::Fall, 3.0f, 2, 1)), 0.0f);
}

TEST(FigurePose, RunningSwingsTheLegsAgainstEachOtherAndStandingStillDoesNot) {
  const FigurePose still = samplePose(PoseClip::Stand, 0.0f, 1.57f, 0.0f);
  const FigurePose running = samplePose(PoseClip::Stand, 0.0f, 1.57f, 1.0f);
  EXPECT_FLOAT_EQ(still.hipL, 0.0f);
  EXPECT_LT(running.hipL * running.hipR, -0.1f) << "one leg forward, the other back";
}

TEST(FigurePose, BlendIsEachEndAtItsWeightAndHalfWayBetween) {
  const FigurePose a = samplePose(PoseClip::Stand, 0.0f, 0.0f, 0.0f);
  const FigurePose b = samplePose(PoseClip::JabRight, 0.45f, 0.0f, 0.0f);
  EXPECT_EQ(poseDistance(blendPose(a, b, 0.0f), a), 0.0f);
  EXPECT_EQ(poseDistance(blendPose(a, b, 1.0f), b), 0.0f);
  EXPECT_NEAR(blendPose(a, b, 0.5f).shoulderR, (a.shoulderR + b.shoulderR) * 0.5f, 1e-6f);
  EXPECT_EQ(poseDistance(blendPose(a, b, 7.0f), b), 0.0f);  // out of range holds the end
}

// A figure whose move the test sets, drawn frame by frame through the collector.
class PoseBlendTest : public EngineTest {
 protected:
  PoseBlendTest() {
    GameObject& o = world().createObject("Hero");
    o.setTag("Player");
  }
  FigurePose drawn() {
    engine.frame(kFrame);
    const FrameView f = collector.collect(world(), Vec2(1280, 720), CameraPose{}, "sky_day");
    return f.figures.at(0).pose;
  }
  FigureState state;
  FrameCollector collector{{"Player"}, {}, [this](const GameObject&) { return state; }};
};

TEST_F(PoseBlendTest, AChangeOfMoveEasesOverAFewFramesFromWhereTheBodyWas) {
  FigurePose last = drawn();
  // Straight into the blow: without easing the arm would jump out in one frame.
  state.clip = PoseClip::JabRight;
  state.t = 0.45f;
  const FigurePose target = samplePose(PoseClip::JabRight, 0.45f, 0.0f, 0.0f);
  ASSERT_GT(poseDistance(last, target), 1.0f) << "the test needs a large change";
  float largestStep = 0.0f;
  int frames = 0;
  for (; frames < 30 && poseDistance(last, target) > 1e-5f; ++frames) {
    const FigurePose now = drawn();
    largestStep = std::max(largestStep, poseDistance(last, now));
    last = now;
  }
  EXPECT_LT(largestStep, 0.4f) << "the pose snapped";
  EXPECT_LE(frames, static_cast<int>(kPoseBlendSeconds / kFrame) + 2) << "the easing never arrived";

  // A second change half way through the first eases on from the half-eased body.
  state.clip = PoseClip::Fall;
  state.t = 0.0f;
  drawn();
  drawn();
  state.clip = PoseClip::Flinch;
  state.t = 0.3f;
  FigurePose before = drawn();
  for (int i = 0; i < 10; ++i) {
    const FigurePose now = drawn();
    EXPECT_LT(poseDistance(before, now), 0.4f);
    before = now;
  }
}

}  // namespace
}  // namespace cb::test
