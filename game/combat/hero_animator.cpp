#include "game/combat/hero_animator.h"

#include <array>

#include "engine/animation/animator_controller_builder.h"

namespace cb {
namespace {

// Wind-up, strike, recovery: the limb is live only through the strike.
constexpr std::array<HeroSwingTiming, 4> kSwings{{
    {"punchL", 0.55f, 0.15f, 0.32f, "L_Arm_collider_enable", "L_Arm_collider_disable"},
    {"punchR", 0.55f, 0.15f, 0.32f, "R_Arm_collider_enable", "R_Arm_collider_disable"},
    {"kickL", 0.70f, 0.22f, 0.42f, "L_Kick_collider_enable", "L_Kick_collider_disable"},
    {"kickR", 0.70f, 0.22f, 0.42f, "R_Kick_collider_enable", "R_Kick_collider_disable"},
}};

// The special attack's area blow is armed when the ground cracks, 1.1 s after the press,
// and lands on the nearest enemy first; the impact collider opens just after it for the
// rest of those about, so it never shuts the nearest one's gate before the area blow.
constexpr float kSpecialDuration = 1.6f;
constexpr float kSpecialBlowStarts = 1.15f;
constexpr float kSpecialBlowEnds = 1.45f;

}  // namespace

const HeroSwingTiming* heroSwings(std::size_t& count) {
  count = kSwings.size();
  return kSwings.data();
}

std::shared_ptr<const AnimatorController> heroAnimatorController() {
  AnimatorControllerBuilder b;
  b.floatParameter("Forward").floatParameter("Turn").boolParameter("Crouch").boolParameter("OnGround", true);
  b.floatParameter("Jump").floatParameter("JumpLeg");
  for (const auto& s : kSwings) b.trigger(s.state);
  b.trigger("SpecialAttack").boolParameter("isGettingHit").boolParameter("isDead");

  b.state("Grounded", 0.8f).loop().event(0.0f, "All_collider_disable");
  b.state("Airborne", 1.0f).loop().event(0.0f, "All_collider_disable");
  b.state("Crouching", 1.0f).loop().event(0.0f, "All_collider_disable");
  for (const auto& s : kSwings) {
    // A swing may cut another short: whatever limb that one had live goes off first.
    b.state(s.state, s.duration).event(0.0f, "All_collider_disable").event(s.blowStarts, s.enable).event(s.blowEnds, s.disable);
  }
  b.state("SpecialAttack", kSpecialDuration)
      .event(0.0f, "All_collider_disable")
      .event(kSpecialBlowStarts, "SpecialAttackAnimationEvent")
      .event(kSpecialBlowEnds, "SpecialAttackOff");
  b.state("GetHit", 0.45f).event(0.0f, "All_collider_disable");
  b.state("Dead", 1.2f).event(0.0f, "All_collider_disable").event(0.0f, "SpecialAttackOff");
  b.defaultState("Grounded");

  b.fromAnyState("Dead").whenBool("isDead", true);
  for (const auto& s : kSwings) b.fromAnyState(s.state).whenTrigger(s.state).whenBool("isDead", false);
  b.fromAnyState("SpecialAttack").whenTrigger("SpecialAttack").whenBool("isDead", false);

  // A flinch lasts while the hit gate is shut; a swing may cut it short.
  b.transition("GetHit", "Grounded").whenBool("isGettingHit", false);
  b.transition("Grounded", "Airborne").whenBool("OnGround", false);
  b.transition("Grounded", "GetHit").whenBool("isGettingHit", true);
  b.transition("Crouching", "GetHit").whenBool("isGettingHit", true);
  b.transition("Grounded", "Crouching").whenBool("Crouch", true);
  b.transition("Crouching", "Grounded").whenBool("Crouch", false);
  b.transition("Airborne", "Grounded").whenBool("OnGround", true);
  for (const auto& s : kSwings) b.transition(s.state, "Grounded").exitTime(1.0f);
  b.transition("SpecialAttack", "Grounded").exitTime(1.0f);
  return b.build();
}

}  // namespace cb
