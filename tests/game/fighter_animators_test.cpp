// The hero's state machine: every state and parameter the combat code names, each swing
// switching its limb on when the blow starts and off when it ends, on the animator's own
// clock; and the pose the renderer gives every state of every fighter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/combat/fighter_animator_controllers.h"
#include "game/presentation/fighter_poses.h"
#include "game/scenes/fighter_animators.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

struct Call {
  std::string operation;
  double at;  // seconds since the swing was asked for
};

// Answers every collider switch of the hero and of the enemies, and notes when each came.
class LimbProbe : public ComponentOf<LimbProbe> {
 public:
  // Animation events find their receiver's operations by name, so the probe stands in for the real
  // combat components by answering to the same names.
  static constexpr const char* kTypeName = "LimbProbe";
  std::vector<Call> calls;
  // Moved on by play() alone; a test that advances the animator directly would leave the recorded
  // times behind.
  double clock = 0.0;

  void note(const char* op) { calls.push_back({op, clock}); }
// Makes a method that records its own name, so the text in calls matches the operation name
// exactly.
#define CB_LIMB_OP(name) \
  void name() { note(#name); }
  CB_LIMB_OP(L_Arm_collider_enable)
  CB_LIMB_OP(L_Arm_collider_disable)
  CB_LIMB_OP(R_Arm_collider_enable)
  CB_LIMB_OP(R_Arm_collider_disable)
  CB_LIMB_OP(L_Kick_collider_enable)
  CB_LIMB_OP(L_Kick_collider_disable)
  CB_LIMB_OP(R_Kick_collider_enable)
  CB_LIMB_OP(R_Kick_collider_disable)
  CB_LIMB_OP(Leg_collider_enable)
  CB_LIMB_OP(Leg_collider_disable)
  CB_LIMB_OP(All_collider_disable)
  CB_LIMB_OP(All_colliders_disable)
  CB_LIMB_OP(SpecialAttackAnimationEvent)
  CB_LIMB_OP(SpecialAttackOff)
#undef CB_LIMB_OP

  static void describe(TypeBuilder<LimbProbe>& t) {
// The leading dot chains each use onto the one before, so the whole list is one statement on t. An
// operation added above must be registered here too, or an event could not reach it by name.
// All_collider_disable and All_colliders_disable are two separate names and both are needed.
#define CB_LIMB_REG(name) .op(#name, &LimbProbe::name)
    t CB_LIMB_REG(L_Arm_collider_enable) CB_LIMB_REG(L_Arm_collider_disable) CB_LIMB_REG(R_Arm_collider_enable)
        CB_LIMB_REG(R_Arm_collider_disable) CB_LIMB_REG(L_Kick_collider_enable) CB_LIMB_REG(L_Kick_collider_disable)
            CB_LIMB_REG(R_Kick_collider_enable) CB_LIMB_REG(R_Kick_collider_disable) CB_LIMB_REG(Leg_collider_enable)
                CB_LIMB_REG(Leg_collider_disable) CB_LIMB_REG(All_collider_disable)
                    CB_LIMB_REG(All_colliders_disable) CB_LIMB_REG(SpecialAttackAnimationEvent)
                        CB_LIMB_REG(SpecialAttackOff);
#undef CB_LIMB_REG
  }
};

class FighterAnimatorTest : public EngineTest {
 protected:
  // Call this first in a test that uses probe or animator, which are null until then. The closing
  // advance of zero seconds enters the starting state without using any time, so currentState()
  // can be read straight away.
  void make() {
    GameObject& o = world().createObject("Hero");
    probe = &o.addComponent<LimbProbe>();
    animator = &o.addComponent<Animator>();
    animator->controller = heroMovesController();
    animator->advance(0.0);
  }
  // Plays `seconds` in frames, keeping the probe's clock with it.
  void play(double seconds) {
    // The small margin stops rounding in the sum from adding a frame: play(kFrame) runs exactly
    // one. A length that is not a whole number of frames is rounded up, so 2.5 frames run as
    // three.
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
      // The clock moves before the animator, so an event fired within a frame is stamped with that
      // frame's end.
      probe->clock += kFrame;
      animator->advance(kFrame);
    }
  }
  LimbProbe* probe = nullptr;
  Animator* animator = nullptr;
};

TEST_F(FighterAnimatorTest, TheHeroHasTheStatesAndParametersTheCombatCodeUses) {
  const auto controller = heroMovesController();
  ASSERT_TRUE(controller);
  for (const char* p : {"Forward", "Turn", "Crouch", "OnGround", "Jump", "JumpLeg", "punchL", "punchR", "kickL", "kickR",
                        "SpecialAttack", "isGettingHit", "isDead"}) {
    EXPECT_TRUE(controller->parameterIndex(p)) << p;
  }
  for (const char* st : {"Grounded", "Airborne", "punchL", "punchR", "kickL", "kickR", "SpecialAttack", "GetHit", "Dead"}) {
    // The lookup yields an optional index, so this tests for presence and a state at index 0
    // passes as well.
    EXPECT_TRUE(controller->stateIndex(st)) << st;
  }
  // The motor accepts a jump only while "Grounded" plays, so the hero starts in it.
  make();
  EXPECT_EQ(animator->currentState(), "Grounded");
  EXPECT_TRUE(animator->GetBool("OnGround"));
}

// One swing: the trigger that asks for it, the state it must enter, the two operations its events
// must call in order, and the timing those calls are held to.
struct SwingCase {
  const char* trigger;
  const char* state;
  const char* enable;
  const char* disable;
  SwingTiming timing;
};

class SwingEvents : public FighterAnimatorTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingEvents, LimbSwitchesOnAtTheBlowAndOffAtItsEndThenTheFighterRests) {
  const SwingCase& c = GetParam();
  make();
  animator->SetTrigger(c.trigger);
  // One frame is spent entering the state, so the later times are expected one frame after the
  // swing's own.
  play(kFrame);
  EXPECT_EQ(animator->currentState(), c.state);
  EXPECT_TRUE(probe->calls.empty()) << "the limb switched on during the wind-up";

  play(c.timing.duration + 0.1);
  // This must be an ASSERT, since the lines below index both calls. Exactly two also rules out an
  // event firing twice.
  ASSERT_EQ(probe->calls.size(), 2u);
  EXPECT_EQ(probe->calls[0].operation, c.enable);
  EXPECT_EQ(probe->calls[1].operation, c.disable);
  // Within a frame of the set times (the first frame enters the state).
  EXPECT_NEAR(probe->calls[0].at, c.timing.strikeStart + kFrame, kFrame + 1e-6);
  // With the frame of entry added and one frame of tolerance, a blow set to end at time s may be
  // switched off anywhere from s to s + 2 frames.
  EXPECT_NEAR(probe->calls[1].at, c.timing.strikeEnd + kFrame, kFrame + 1e-6);
  EXPECT_LT(c.timing.strikeStart, c.timing.strikeEnd);
  EXPECT_EQ(animator->currentState(), "Grounded") << "the swing never ended";
}

// Left and right share one timing, so each pair differs just in the limb it switches. The special
// attack has its own pair of operations in place of a collider switch.
INSTANTIATE_TEST_SUITE_P(
    Swings, SwingEvents,
    ::testing::Values(SwingCase{"punchL", "punchL", "L_Arm_collider_enable", "L_Arm_collider_disable", HeroMoves::kPunch},
                      SwingCase{"punchR", "punchR", "R_Arm_collider_enable", "R_Arm_collider_disable", HeroMoves::kPunch},
                      SwingCase{"kickL", "kickL", "L_Kick_collider_enable", "L_Kick_collider_disable", HeroMoves::kKick},
                      SwingCase{"kickR", "kickR", "R_Kick_collider_enable", "R_Kick_collider_disable", HeroMoves::kKick},
                      SwingCase{"SpecialAttack", "SpecialAttack", "SpecialAttackAnimationEvent", "SpecialAttackOff",
                                HeroMoves::kSpecial}));

TEST_F(FighterAnimatorTest, AFallInTheMiddleOfABlowSwitchesEveryLimbOffAndStaysDown) {
  make();
  animator->SetTrigger("punchR");
  // One frame enters the state and one more carries it past the strike's start, so the fist is
  // live and its own switch-off has not come yet.
  play(HeroMoves::kPunch.strikeStart + 2 * kFrame);
  ASSERT_EQ(probe->calls.back().operation, "R_Arm_collider_enable");
  animator->SetBool("isDead", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "Dead");
  // The punch never reaches its own disable event once it is cut short, so the fall has to switch
  // the limbs off.
  EXPECT_EQ(probe->calls.back().operation, "All_collider_disable");
  play(5.0);
  EXPECT_EQ(animator->currentState(), "Dead");
  // After five seconds the time rests at 1 rather than wrapping round, which would replay the
  // fall.
  EXPECT_FLOAT_EQ(animator->poseState().normalizedTime, 1.0f) << "a fallen hero lies still";
}

TEST_F(FighterAnimatorTest, HeroJumpsOnlyFromGroundedAndAPressCutsAFlinchShort) {
  make();
  animator->SetBool("OnGround", false);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "Airborne");
  // A trigger stays set until a transition uses it. Airborne has no way into the punch, so the
  // press is still waiting when OnGround returns.
  animator->SetTrigger("punchL");
  play(0.2);
  EXPECT_EQ(animator->currentState(), "Airborne") << "no swing in the air";
  animator->SetBool("OnGround", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "punchL") << "the press waits for the landing";
  // One second lets the punch run out, so the flinch starts from rest.
  play(1.0);
  animator->SetBool("isGettingHit", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "GetHit");
  EXPECT_EQ(probe->calls.back().operation, "All_collider_disable");
  // The hit flag is still raised here, so the press has to win over the flinch and not merely
  // follow it.
  animator->SetTrigger("kickR");
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "kickR");
}

TEST_F(FighterAnimatorTest, AFighterWithoutTheCollidersJustSwings) {
  GameObject& o = world().createObject("Bare");
  auto& a = o.addComponent<Animator>();
  a.controller = heroMovesController();
  // With no LimbProbe on the object the kick's events have nobody to answer them, and the swing
  // must still run through and return to rest.
  a.SetTrigger("kickL");
  for (int i = 0; i < 120; ++i) a.advance(kFrame);
  EXPECT_EQ(a.currentState(), "Grounded");
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

TEST(FighterPoses, EveryMoveOfEveryFighterHasAPoseAndOnlyStandingAndRunningStand) {
  // The values are the swing's length, then the start and end of its live part, in seconds.
  const SwingTimes heavy{0.95f, 0.4f, 0.7f};
  LogBook book;
  for (const auto& controller :
       {heroMovesController(), enemyAnimator(SwingTimes{}, heavy, book), brawlerAnimator(book)}) {
    ASSERT_TRUE(controller);
    for (const AnimatorState& s : controller->states) {
      const bool locomotion = s.name == "Grounded" || s.name == "idle" || s.name == "run";
      // Stand is also the answer for an unknown name, as the last check shows. A move with no pose
      // of its own would therefore come back as Stand and fail here, which is how a newly added
      // state gets noticed.
      EXPECT_EQ(poseClipForState(s.name) == PoseClip::Stand, locomotion) << s.name;
    }
  }
  EXPECT_EQ(poseClipForState("no such move"), PoseClip::Stand);
}

TEST(FighterPoses, ABlowIsHeldOutWhileItsLimbIsLiveWhateverTheSwingsTiming) {
  // A slow enemy kick: its leg is live from 0.4 s to 0.7 s of 0.95 s.
  LogBook book;
  const auto controller = enemyAnimator(SwingTimes{}, SwingTimes{0.95f, 0.4f, 0.7f}, book);
  const AnimatorState& kick = controller->states[*controller->stateIndex("kick")];
  // The pose function takes and returns time as a fraction of the state. The live part runs from
  // 0.4 / 0.95 = 0.42 to 0.7 / 0.95 = 0.74, and those two points must land on the pose's fixed
  // strike marks however long the swing is.
  EXPECT_NEAR(poseTimeForState(kick, 0.4f / 0.95f), kPoseStrikeStarts, 1e-4f);
  EXPECT_NEAR(poseTimeForState(kick, 0.7f / 0.95f), kPoseStrikeEnds, 1e-4f);
  EXPECT_FLOAT_EQ(poseTimeForState(kick, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(poseTimeForState(kick, 1.0f), 1.0f);
  for (float t = 0.0f; t < 1.0f; t += 0.05f) {
    // Stretching the parts of the swing by different amounts must still keep the pose moving
    // forward, or the leg would jerk back.
    EXPECT_LE(poseTimeForState(kick, t), poseTimeForState(kick, t + 0.05f)) << "time ran backwards at " << t;
  }
  // Between its events the leg is out in front.
  const FigurePose out = samplePose(PoseClip::KickRight, poseTimeForState(kick, 0.55f / 0.95f), 0, 0);
  // The sample is taken at 0.55 s, midway between 0.4 s and 0.7 s; a strongly negative hip angle
  // is the leg raised forward.
  EXPECT_LT(out.hipR, -1.3f);
  // A state without a blow keeps its own time.
  const AnimatorState& idle = controller->states[*controller->stateIndex("idle")];
  EXPECT_FLOAT_EQ(poseTimeForState(idle, 0.3f), 0.3f);
}

}  // namespace
}  // namespace cb::test
