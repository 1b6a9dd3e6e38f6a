#pragma once
// The hero's motor with what the game adds to it: the fist and foot colliders that the
// swings' animation events switch on and off, the impact collider of the special attack,
// and the landing impact after every jump (cracks, dust, a thud, and the impact collider
// open for 0.7 s). Ground tagged "humpCollider" gives no landing at all.
#include "engine/character/third_person_motor.h"
#include "engine/core/component.h"

namespace cb {

class AudioSource;

class HeroMotor : public ThirdPersonMotorOf<HeroMotor> {
 public:
  static constexpr const char* kTypeName = "HeroMotor";
  static constexpr const char* kNoImpactTag = "humpCollider";
  static constexpr double kImpactOpenSeconds = 0.7;
  static constexpr double kImpactTailSeconds = 1.2;
  static constexpr float kDustBelowFeet = 1.1f;

  ObjectRef L_Arm, R_Arm;   // carry the left and right fist colliders
  ObjectRef L_Leg, R_Leg;   // carry the left and right foot colliders
  ObjectRef LiftBtn;        // hidden 0.7 s after each landing impact
  bool jumpPressed = false;  // a jump started and its landing impact has not played yet
  bool airborneSeen = false;  // once off the ground, ever
  ObjectRef m_collider;     // the impact collider
  ObjectRef JumpEffect;     // the landing dust, copied at each impact
  ObjectRef cracks;         // the ground-crack effect
  Ref<AudioSource> JumpSound;

  void L_Arm_collider_enable();
  void L_Arm_collider_disable();
  void R_Arm_collider_enable();
  void R_Arm_collider_disable();
  void L_Kick_collider_enable();
  void L_Kick_collider_disable();
  void R_Kick_collider_enable();
  void R_Kick_collider_disable();
  void All_collider_disable();
  void SpecialAttackAnimationEvent();
  void SpecialAttackOff();

  static void describe(TypeBuilder<HeroMotor>& t);

 protected:
  bool ignoresGround(const RaycastHit& hit) const override;
  void onGroundChecked(GroundCheck result) override;
  void onJumpStarted() override { jumpPressed = true; }
  // A fallen hero lies still, whatever the stick says.
  bool steered() const override;

 private:
  void landingImpact();
  Sequence impactSequence();
};

}  // namespace cb
