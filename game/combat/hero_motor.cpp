/*
 * Answers animation events and the base motor's callbacks by showing and hiding colliders. Swing
 * events go limb by limb through setLimbCollider, while the special attack and the landing impact
 * share m_collider, so a close from either shuts it for both. A landing builds up across calls:
 * onJumpStarted sets jumpPressed, an airborne ground check sets airborneSeen, and a grounded check
 * that finds both set runs landingImpact, whose sequence closes the collider later.
 */
#include "game/combat/hero_motor.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/combat/combat_effects.h"

namespace cb {
void HeroMotor::L_Arm_collider_enable() { setLimbCollider(L_Arm, true); }
void HeroMotor::L_Arm_collider_disable() { setLimbCollider(L_Arm, false); }
void HeroMotor::R_Arm_collider_enable() { setLimbCollider(R_Arm, true); }
void HeroMotor::R_Arm_collider_disable() { setLimbCollider(R_Arm, false); }
void HeroMotor::L_Kick_collider_enable() { setLimbCollider(L_Leg, true); }
void HeroMotor::L_Kick_collider_disable() { setLimbCollider(L_Leg, false); }
void HeroMotor::R_Kick_collider_enable() { setLimbCollider(R_Leg, true); }
void HeroMotor::R_Kick_collider_disable() { setLimbCollider(R_Leg, false); }

// Covers the four limbs and leaves m_collider as it is, which is why the animator's Dead state
// fires SpecialAttackOff as well.
void HeroMotor::All_collider_disable() {
  setLimbCollider(L_Leg, false);
  setLimbCollider(R_Leg, false);
  setLimbCollider(R_Arm, false);
  setLimbCollider(L_Arm, false);
}

void HeroMotor::SpecialAttackAnimationEvent() { show(m_collider, true); }
void HeroMotor::SpecialAttackOff() { show(m_collider, false); }

bool HeroMotor::ignoresGround(const RaycastHit& hit) const {
  return hit.collider && hit.collider->gameObject().compareTag(kNoImpactTag);
}

void HeroMotor::onGroundChecked(GroundCheck result) {
  if (result == GroundCheck::Airborne) {
    airborneSeen = true;
    return;
  }
  // A hero who walks off a ledge has airborneSeen but not jumpPressed, so coming down makes no
  // impact. A result other than Airborne or Grounded changes nothing.
  if (result == GroundCheck::Grounded && airborneSeen && jumpPressed) landingImpact();
}

bool HeroMotor::steered() const {
  // Looked up on each call; a hero with no Animator counts as steered.
  const Animator* anim = gameObject().getComponent<Animator>();
  return !(anim && anim->GetBool("isDead"));
}

void HeroMotor::landingImpact() {
  // Cleared first, since airborneSeen stays true and later grounded checks would otherwise start
  // the impact again.
  jumpPressed = false;
  World& world = gameObject().world();
  const Vec3 here = transform().position();
  spawnEffect(cracks, here, kIdentityRotation);
  playEffect(cracks);
  show(m_collider, true);
  const ObjectRef dust = spawnEffect(JumpEffect, here - Vec3(0.0f, kDustBelowFeet, 0.0f), kIdentityRotation);
  playSound(JumpSound);
  // The dust copy goes after one second; an empty reference means there is no copy to remove.
  if (dust) world.destroy(dust, 1.0);
  startSequence(impactSequence());
}

Sequence HeroMotor::impactSequence() {
  co_await wait(kImpactOpenSeconds);
  show(m_collider, false);
  show(LiftBtn, false);
  co_await wait(kImpactTailSeconds);
}

void HeroMotor::describe(TypeBuilder<HeroMotor>& t) {
  // The op names match the event strings in heroAnimatorController, so a rename has to be made in
  // both places.
  t.op("L_Arm_collider_enable", &HeroMotor::L_Arm_collider_enable)
      .op("L_Arm_collider_disable", &HeroMotor::L_Arm_collider_disable)
      .op("R_Arm_collider_enable", &HeroMotor::R_Arm_collider_enable)
      .op("R_Arm_collider_disable", &HeroMotor::R_Arm_collider_disable)
      .op("L_Kick_collider_enable", &HeroMotor::L_Kick_collider_enable)
      .op("L_Kick_collider_disable", &HeroMotor::L_Kick_collider_disable)
      .op("R_Kick_collider_enable", &HeroMotor::R_Kick_collider_enable)
      .op("R_Kick_collider_disable", &HeroMotor::R_Kick_collider_disable)
      .op("All_collider_disable", &HeroMotor::All_collider_disable)
      .op("SpecialAttackAnimationEvent", &HeroMotor::SpecialAttackAnimationEvent)
      .op("SpecialAttackOff", &HeroMotor::SpecialAttackOff)
      .field("L_Arm", &HeroMotor::L_Arm)
      .field("R_Arm", &HeroMotor::R_Arm)
      .field("L_Leg", &HeroMotor::L_Leg)
      .field("R_Leg", &HeroMotor::R_Leg)
      .field("LiftBtn", &HeroMotor::LiftBtn)
      .field("jumpPressed", &HeroMotor::jumpPressed)
      .field("airborneSeen", &HeroMotor::airborneSeen)
      .field("m_collider", &HeroMotor::m_collider)
      .field("JumpEffect", &HeroMotor::JumpEffect)
      .field("cracks", &HeroMotor::cracks)
      .field("JumpSound", &HeroMotor::JumpSound);
}

}  // namespace cb
