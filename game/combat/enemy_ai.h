#pragma once
// The game's own melee enemy. Once the hero comes within sight it is alert for good: it
// turns towards the hero, walks after it on the navigation mesh and, in striking range,
// starts one of three attacks at most once a second while the hero lives. The attack
// animations switch the limb colliders on and off through the collider switches, so a blow
// lands only during its swing; the limbs' WeaponDamage deals the damage. While held (the
// level's story is being told) it stands where it is and strikes nothing.
#include "engine/core/component.h"

namespace cb {

class Animator;
class NavMeshAgent;

class EnemyAI final : public ComponentOf<EnemyAI> {
 public:
  static constexpr const char* kTypeName = "EnemyAI";

  static constexpr float kTurnFactor = 0.01f;  // of the way towards the hero, per frame
  static constexpr double kStrikeGapSeconds = 1.0;

  ObjectRef L_Arm;
  ObjectRef R_Arm;
  ObjectRef Leg;
  ObjectRef Player;  // the hero, looked up by its tag at creation
  Ref<Animator> anim;
  Ref<NavMeshAgent> navComponent;
  float followThreshold = 12.0f;  // sighting distance, straight line
  float attackThreshold = 1.6f;   // striking distance, on the ground plane
  bool isAlert = false;
  bool isAttacking = true;  // the next strike may start
  ObjectRef WhenHit;        // the blood effect
  ObjectRef mouth;          // where the blood shows

  void awake() override;
  void update() override;

  // Held: it stands where it is, sights nothing and starts no strike; a swing under way ends.
  void hold(bool on);
  bool held() const { return held_; }

  void Attack();
  void DisableisAttack();
  void bloodsplatter();
  void L_Arm_collider_enable();
  void L_Arm_collider_disable();
  void R_Arm_collider_enable();
  void R_Arm_collider_disable();
  void Leg_collider_enable();
  void Leg_collider_disable();
  void All_colliders_disable();

  static void describe(TypeBuilder<EnemyAI>& t);

 private:
  void setBool(const char* name, bool value);
  GameObject* heroMadeAgain();

  bool held_ = false;
  double nextHeroSearch_ = 0.0;
};

}  // namespace cb
