#include "game/combat/fighter_animator_controllers.h"

#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_builder.h"
#include "engine/core/game_object.h"

namespace cb {
namespace {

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
  b.state("GetHit", kFlinch).event(0.0f, allOff);
  b.state("Dead", kFall).event(0.0f, allOff);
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

    const std::string grounded("Grounded"), airborne("Airborne"), hit("GetHit"), dead("Dead");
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

void giveAnimator(GameObject& fighter, std::shared_ptr<const AnimatorController> controller) {
  Animator* animator = fighter.getComponent<Animator>();
  if (!animator) animator = &fighter.addComponent<Animator>();
  animator->controller = std::move(controller);
}

}  // namespace cb
