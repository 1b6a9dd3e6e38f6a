// The fighters' state machines: every state and parameter the combat code names, and each
// swing switching its limb on when the blow starts and off when it ends, on the animator's
// own clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "game/combat/fighter_animator_controllers.h"
#include "game/presentation/fighter_poses.h"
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
  static constexpr const char* kTypeName = "LimbProbe";
  std::vector<Call> calls;
  double clock = 0.0;

  void note(const char* op) { calls.push_back({op, clock}); }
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

enum class Who { Hero, Enemy, KitEnemy };

std::shared_ptr<const AnimatorController> controllerOf(Who who) {
  switch (who) {
    case Who::Hero: return heroMovesController();
    case Who::Enemy: return enemyMovesController();
    case Who::KitEnemy: return kitEnemyMovesController();
  }
  return nullptr;
}

class FighterAnimatorTest : public EngineTest {
 protected:
  void make(Who who) {
    GameObject& o = world().createObject("Fighter");
    probe = &o.addComponent<LimbProbe>();
    animator = &o.addComponent<Animator>();
    animator->controller = controllerOf(who);
    animator->advance(0.0);
  }
  // Plays `seconds` in frames, keeping the probe's clock with it.
  void play(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
      probe->clock += kFrame;
      animator->advance(kFrame);
    }
  }
  LimbProbe* probe = nullptr;
  Animator* animator = nullptr;
};

TEST_F(FighterAnimatorTest, EveryControllerHasTheStatesAndParametersTheCombatCodeUses) {
  struct Case {
    Who who;
    std::vector<std::string> parameters;
    std::vector<std::string> states;
  };
  const std::vector<Case> cases{
      {Who::Hero,
       {"Forward", "Turn", "Crouch", "OnGround", "Jump", "JumpLeg", "punchL", "punchR", "kickL", "kickR",
        "SpecialAttack", "isGettingHit", "isDead"},
       {"Grounded", "Airborne", "punchL", "punchR", "kickL", "kickR", "SpecialAttack", "GetHit", "Dead"}},
      {Who::Enemy,
       {"isIdle", "isRunning", "isAttacking", "leftPunch", "rightPunch", "isGettingHit", "isDead"},
       {"idle", "run", "attack", "leftPunch", "rightPunch", "GetHit", "Dead"}},
      {Who::KitEnemy,
       {"isIdle", "isRunning", "isAttacking", "leftPunch", "rightPunch", "isGettingHit", "isDead", "Forward",
        "isBlocking", "dodge"},
       {"idle", "run", "attack", "leftPunch", "rightPunch", "GetHit", "Dead", "block", "dodge"}},
  };
  for (const Case& c : cases) {
    const auto controller = controllerOf(c.who);
    ASSERT_TRUE(controller);
    for (const std::string& p : c.parameters) EXPECT_TRUE(controller->parameterIndex(p)) << p;
    for (const std::string& s : c.states) EXPECT_TRUE(controller->stateIndex(s)) << s;
  }
  // The motor accepts a jump only while "Grounded" plays, so the hero starts in it.
  make(Who::Hero);
  EXPECT_EQ(animator->currentState(), "Grounded");
  EXPECT_TRUE(animator->GetBool("OnGround"));
}

struct SwingCase {
  Who who;
  const char* trigger;  // a trigger name, or a flag set to true for the enemy's kick
  bool isFlag;
  const char* state;
  const char* enable;
  const char* disable;
  SwingTiming timing;
  const char* restState;
};

class SwingEvents : public FighterAnimatorTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingEvents, LimbSwitchesOnAtTheBlowAndOffAtItsEndThenTheFighterRests) {
  const SwingCase& c = GetParam();
  make(c.who);
  if (c.isFlag) {
    animator->SetBool(c.trigger, true);
  } else {
    animator->SetTrigger(c.trigger);
  }
  play(kFrame);
  EXPECT_EQ(animator->currentState(), c.state);
  if (c.isFlag) animator->SetBool(c.trigger, false);  // the behaviour clears it the next frame
  EXPECT_TRUE(probe->calls.empty()) << "the limb switched on during the wind-up";

  play(c.timing.duration + 0.1);
  ASSERT_EQ(probe->calls.size(), 2u);
  EXPECT_EQ(probe->calls[0].operation, c.enable);
  EXPECT_EQ(probe->calls[1].operation, c.disable);
  // Within a frame of the set times (the first frame enters the state).
  EXPECT_NEAR(probe->calls[0].at, c.timing.strikeStart + kFrame, kFrame + 1e-6);
  EXPECT_NEAR(probe->calls[1].at, c.timing.strikeEnd + kFrame, kFrame + 1e-6);
  EXPECT_LT(c.timing.strikeStart, c.timing.strikeEnd);
  EXPECT_EQ(animator->currentState(), c.restState) << "the swing never ended";
}

INSTANTIATE_TEST_SUITE_P(
    Swings, SwingEvents,
    ::testing::Values(
        SwingCase{Who::Hero, "punchL", false, "punchL", "L_Arm_collider_enable", "L_Arm_collider_disable",
                  HeroMoves::kPunch, "Grounded"},
        SwingCase{Who::Hero, "punchR", false, "punchR", "R_Arm_collider_enable", "R_Arm_collider_disable",
                  HeroMoves::kPunch, "Grounded"},
        SwingCase{Who::Hero, "kickL", false, "kickL", "L_Kick_collider_enable", "L_Kick_collider_disable",
                  HeroMoves::kKick, "Grounded"},
        SwingCase{Who::Hero, "kickR", false, "kickR", "R_Kick_collider_enable", "R_Kick_collider_disable",
                  HeroMoves::kKick, "Grounded"},
        SwingCase{Who::Hero, "SpecialAttack", false, "SpecialAttack", "SpecialAttackAnimationEvent",
                  "SpecialAttackOff", HeroMoves::kSpecial, "Grounded"},
        SwingCase{Who::Enemy, "isAttacking", true, "attack", "Leg_collider_enable", "Leg_collider_disable",
                  EnemyMoves::kKick, "idle"},
        SwingCase{Who::Enemy, "leftPunch", false, "leftPunch", "L_Arm_collider_enable", "L_Arm_collider_disable",
                  EnemyMoves::kPunch, "idle"},
        SwingCase{Who::Enemy, "rightPunch", false, "rightPunch", "R_Arm_collider_enable", "R_Arm_collider_disable",
                  EnemyMoves::kPunch, "idle"},
        SwingCase{Who::KitEnemy, "leftPunch", false, "leftPunch", "L_Arm_collider_enable", "L_Arm_collider_disable",
                  EnemyMoves::kPunch, "idle"}));

TEST_F(FighterAnimatorTest, AFallInTheMiddleOfAnEnemysBlowSwitchesEveryLimbOffAndStaysDown) {
  make(Who::Enemy);
  animator->SetTrigger("rightPunch");
  play(EnemyMoves::kPunch.strikeStart + 2 * kFrame);
  ASSERT_EQ(probe->calls.back().operation, "R_Arm_collider_enable");
  animator->SetBool("isDead", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "Dead");
  EXPECT_EQ(probe->calls.back().operation, "All_colliders_disable");
  play(5.0);
  EXPECT_EQ(animator->currentState(), "Dead");
  EXPECT_FLOAT_EQ(animator->poseState().normalizedTime, 1.0f) << "a fallen fighter lies still";
}

TEST_F(FighterAnimatorTest, EnemyRunsWhileChasingIdlesInRangeAndFlinchesWhileTheGateIsClosed) {
  make(Who::Enemy);
  EXPECT_EQ(animator->currentState(), "idle");
  animator->SetBool("isIdle", false);
  animator->SetBool("isRunning", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "run");
  // In range and cooling: "isRunning" stays as it was, "isIdle" wins.
  animator->SetBool("isIdle", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "idle");
  animator->SetBool("isGettingHit", true);
  play(1.0);
  EXPECT_EQ(animator->currentState(), "GetHit") << "the flinch holds while the gate is closed";
  animator->SetBool("isGettingHit", false);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(FighterAnimatorTest, HeroJumpsOnlyFromGroundedAndAPressCutsAFlinchShort) {
  make(Who::Hero);
  animator->SetBool("OnGround", false);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "Airborne");
  animator->SetTrigger("punchL");
  play(0.2);
  EXPECT_EQ(animator->currentState(), "Airborne") << "no swing in the air";
  animator->SetBool("OnGround", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "punchL") << "the press waits for the landing";
  play(1.0);
  animator->SetBool("isGettingHit", true);
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "GetHit");
  EXPECT_EQ(probe->calls.back().operation, "All_collider_disable");
  animator->SetTrigger("kickR");
  play(kFrame);
  EXPECT_EQ(animator->currentState(), "kickR");
}

TEST_F(FighterAnimatorTest, AFighterWithoutTheCollidersJustSwings) {
  GameObject& o = world().createObject("Bare");
  auto& a = o.addComponent<Animator>();
  a.controller = heroMovesController();
  a.SetTrigger("kickL");
  for (int i = 0; i < 120; ++i) a.advance(kFrame);
  EXPECT_EQ(a.currentState(), "Grounded");
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

TEST(FighterPoses, EveryMoveOfEveryFighterHasAPoseAndOnlyStandingAndRunningStand) {
  for (const auto& controller : {heroMovesController(), enemyMovesController(), kitEnemyMovesController()}) {
    for (const AnimatorState& s : controller->states) {
      const bool locomotion = s.name == "Grounded" || s.name == "idle" || s.name == "run";
      EXPECT_EQ(poseClipForState(s.name) == PoseClip::Stand, locomotion) << s.name;
    }
  }
  EXPECT_EQ(poseClipForState("punchR"), PoseClip::JabRight);
  EXPECT_EQ(poseClipForState("Dead"), PoseClip::Fall);
  EXPECT_EQ(poseClipForState("no such move"), PoseClip::Stand);
}

}  // namespace
}  // namespace cb::test
