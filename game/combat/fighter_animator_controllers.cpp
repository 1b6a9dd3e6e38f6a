#include "game/combat/fighter_animator_controllers.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_builder.h"
#include "engine/core/game_object.h"

namespace cb {
namespace {

using namespace FighterStates;

constexpr float kFlinch = 0.4f;
constexpr float kFall = 1.2f;
constexpr float kLocomotionCycle = 0.8f;

void swing(AnimatorControllerBuilder& b, const char* state, SwingTiming t, const std::string& limb) {
  b.state(state, t.duration)
      .event(t.strikeStart, limb + "_collider_enable")
      .event(t.strikeEnd, limb + "_collider_disable");
}

// The flags every fighter shares: a flinch while the hit gate is closed, and the fall.
void hitAndDeathParameters(AnimatorControllerBuilder& b) { b.boolParameter("isGettingHit").boolParameter("isDead"); }

// A fall can cut a swing short, so it switches every limb off as it starts; so does a flinch.
void hitAndDeathStates(AnimatorControllerBuilder& b, const char* allOff) {
  b.state(std::string(kGetHit), kFlinch).event(0.0f, allOff);
  b.state(std::string(kDead), kFall).event(0.0f, allOff);
}

void enemyCore(AnimatorControllerBuilder& b, std::initializer_list<const char*> fromStates) {
  const std::string idle(kIdle), run(kRun), attack(kAttack), hit(kGetHit), dead(kDead);
  b.fromAnyState(dead).whenBool("isDead", true);
  b.transition(dead, idle).whenBool("isDead", false);
  for (const char* s : fromStates) {
    b.transition(s, hit).whenBool("isGettingHit", true);
  }
  b.transition(hit, idle).whenBool("isGettingHit", false);
  for (const std::string& s : {idle, run}) {
    b.transition(s, attack).whenBool("isAttacking", true);
    b.transition(s, "leftPunch").whenTrigger("leftPunch");
    b.transition(s, "rightPunch").whenTrigger("rightPunch");
  }
  b.transition(idle, run).whenBool("isRunning", true).whenBool("isIdle", false);
  b.transition(run, idle).whenBool("isIdle", true);
  b.transition(run, idle).whenBool("isRunning", false);
  for (const char* s : {"attack", "leftPunch", "rightPunch"}) b.transition(s, idle).exitTime(1.0f);
}

void enemyParametersAndStates(AnimatorControllerBuilder& b) {
  b.boolParameter("isIdle", true).boolParameter("isRunning").boolParameter("isAttacking");
  b.trigger("leftPunch").trigger("rightPunch");
  hitAndDeathParameters(b);
  b.state(std::string(kIdle), kLocomotionCycle).loop();
  b.state(std::string(kRun), kLocomotionCycle * 0.75f).loop();
  swing(b, "attack", EnemyMoves::kKick, "Leg");
  swing(b, "leftPunch", EnemyMoves::kPunch, "L_Arm");
  swing(b, "rightPunch", EnemyMoves::kPunch, "R_Arm");
  hitAndDeathStates(b, "All_colliders_disable");
}

}  // namespace

std::shared_ptr<const AnimatorController> heroMovesController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    AnimatorControllerBuilder b;
    // The motor's parameters.
    b.floatParameter("Forward").floatParameter("Turn").boolParameter("Crouch").boolParameter("OnGround", true);
    b.floatParameter("Jump").floatParameter("JumpLeg");
    // The attack buttons' triggers.
    b.trigger("punchL").trigger("punchR").trigger("kickL").trigger("kickR").trigger("SpecialAttack");
    hitAndDeathParameters(b);

    const std::string grounded(kGrounded), airborne(kAirborne), hit(kGetHit), dead(kDead);
    b.state(grounded, kLocomotionCycle).loop();
    b.state(airborne, 0.6f).loop();
    swing(b, "punchL", HeroMoves::kPunch, "L_Arm");
    swing(b, "punchR", HeroMoves::kPunch, "R_Arm");
    swing(b, "kickL", HeroMoves::kKick, "L_Kick");
    swing(b, "kickR", HeroMoves::kKick, "R_Kick");
    b.state("SpecialAttack", HeroMoves::kSpecial.duration)
        .event(HeroMoves::kSpecial.strikeStart, "SpecialAttackAnimationEvent")
        .event(HeroMoves::kSpecial.strikeEnd, "SpecialAttackOff");
    hitAndDeathStates(b, "All_collider_disable");

    b.fromAnyState(dead).whenBool("isDead", true);
    b.transition(dead, grounded).whenBool("isDead", false);
    b.transition(grounded, airborne).whenBool("OnGround", false);
    b.transition(airborne, grounded).whenBool("OnGround", true);
    // A swing plays through a blow; the flinch shows once it is over. The player's next
    // press cuts the flinch short, so being hit never locks the controls.
    b.transition(grounded, hit).whenBool("isGettingHit", true);
    b.transition(hit, grounded).whenBool("isGettingHit", false);
    for (const std::string& from : {grounded, hit}) {
      for (const char* move : {"punchL", "punchR", "kickL", "kickR", "SpecialAttack"}) {
        b.transition(from, move).whenTrigger(move);
      }
    }
    for (const char* move : {"punchL", "punchR", "kickL", "kickR", "SpecialAttack"}) {
      b.transition(move, grounded).exitTime(1.0f);
    }
    return b.build();
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> enemyMovesController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    AnimatorControllerBuilder b;
    enemyParametersAndStates(b);
    enemyCore(b, {"idle", "run", "attack", "leftPunch", "rightPunch"});
    return b.build();
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> kitEnemyMovesController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    AnimatorControllerBuilder b;
    enemyParametersAndStates(b);
    // The kit's own moves on top: a guard held up and a quick step aside.
    b.floatParameter("Forward").boolParameter("isBlocking").trigger("dodge");
    b.state(std::string(kBlock), 0.5f).loop();
    b.state(std::string(kDodge), 0.45f);
    enemyCore(b, {"idle", "run", "attack", "leftPunch", "rightPunch", "block", "dodge"});
    const std::string idle(kIdle), run(kRun);
    b.transition(idle, run).whenFloatGreater("Forward", 0.1f).whenBool("isIdle", false);
    for (const std::string& s : {idle, run}) {
      b.transition(s, std::string(kBlock)).whenBool("isBlocking", true);
      b.transition(s, std::string(kDodge)).whenTrigger("dodge");
    }
    b.transition(std::string(kBlock), idle).whenBool("isBlocking", false);
    b.transition(std::string(kDodge), idle).exitTime(1.0f);
    return b.build();
  }();
  return controller;
}

void giveAnimator(GameObject& fighter, std::shared_ptr<const AnimatorController> controller) {
  Animator* animator = fighter.getComponent<Animator>();
  if (!animator) animator = &fighter.addComponent<Animator>();
  animator->controller = std::move(controller);
}

}  // namespace cb
