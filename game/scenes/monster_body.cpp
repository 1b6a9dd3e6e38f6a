/*
 * Makes the monster by giving a new object the hero's combat kit and rig, then overriding the
 * numbers that set it apart. The order matters: the lookups of health, collider, motor and limbs
 * change parts that must already be attached, so they follow the calls that set up the hero's kit.
 * The jump crush, its sound and the carrying point are added last, and the finished object is
 * returned inactive.
 */
#include "game/scenes/monster_body.h"

#include "engine/audio/audio_source.h"
#include "engine/character/character_health.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/fighter_animator_controllers.h"
#include "game/combat/health_controller.h"
#include "game/combat/hero_motor.h"
#include "game/combat/monster_player.h"
#include "game/combat/weapon_damage.h"
#include "game/scenes/hero_combat.h"

namespace cb {
namespace {

constexpr float kGrowth = 2.0f;  // against the hero's build

// The hero's blows, reached from twice as far, landing twice as wide and twice as hard.
void growLimb(GameObject& monster, const char* name) {
  // A limb that isn't found is skipped. The growth multiplies whatever the limb holds now, so a
  // second call on the same limb would make it four times the hero's, not twice.
  GameObject* limb = monster.transform().find(name).get();
  if (!limb) return;
  limb->transform().localPosition *= kGrowth;
  if (auto* sphere = limb->getComponent<SphereCollider>()) sphere->radius *= kGrowth;
  if (auto* blow = limb->getComponent<WeaponDamage>()) blow->damage *= kGrowth;
}

}  // namespace

GameObject& buildMonsterBody(World& world, GameSystem& hud, const MonsterParts& parts) {
  GameObject& monster = world.createObject("MonsterPlayer");
  monster.setTag("Player");
  giveHeroCombat(world, monster, hud);
  // Health is kept in two components, so both are raised, and in each the maximum and the current
  // value are set together to start the monster at a full 400.
  if (auto* kit = monster.getComponent<CharacterHealth>()) kit->maxHealth = kit->currentHealth = kMonsterHealth;
  if (auto* health = monster.getComponent<HealthController>()) health->power = health->total_power = kMonsterHealth;
  // The body the enemies' blows meet is also the volume its jumps crush in.
  if (auto* body = monster.getComponent<CapsuleCollider>()) {
    body->radius = 0.7f;  // slim enough for the gaps the streets' routes take
    body->height = kMonsterHeight;
    // Centring at half the height puts the capsule's foot at the object's origin: a height of 3.6
    // gives a centre of 1.8, spanning 0 to 3.6.
    body->center = Vec3(0.0f, kMonsterHeight * 0.5f, 0.0f);
  }
  giveAnimator(monster, heroMovesController());
  monster.addComponent<FightFeedback>().cues = parts.cues;
  // Feedback is placed a little below the top of the body: 3.6 - 0.4 = 3.2.
  if (auto* feedback = monster.getComponent<FightFeedback>()) feedback->headHeight = kMonsterHeight - 0.4f;
  rigHero(world, monster, parts.effects);
  for (const char* limb : {"L_Arm", "R_Arm", "L_Leg", "R_Leg"}) growLimb(monster, limb);
  if (GameObject* impact = monster.transform().find("ImpactCollider").get()) {
    if (auto* sphere = impact->getComponent<SphereCollider>()) {
      // Here the sphere's own centre is scaled, where growLimb moves the limb object instead.
      sphere->radius *= kGrowth;
      sphere->center *= kGrowth;
    }
    if (auto* blow = impact->getComponent<WeaponDamage>()) blow->damage *= kGrowth;
  }
  if (auto* motor = monster.getComponent<HeroMotor>()) {
    motor->runSpeed = kMonsterRunSpeed;
    motor->cameraTransform = parts.camera;
  }

  auto& self = monster.addComponent<MonsterPlayer>();
  self.Effect = parts.crackBurst;
  self.Crack = parts.crackMark;
  // The sound sits on a child object, so the monster's own components stay free of it, and the
  // jump code reaches it through the pointer set below.
  GameObject& thud = world.createObject("MonsterJumpSound", monster.ref());
  auto& sound = thud.addComponent<AudioSource>();
  sound.clip = "crack";
  self.JumpSound = &sound;

  // Where a lifted car rides: over its head.
  GameObject& hands = world.createObject("Hands", monster.ref());
  // The height works out at 3.6 + 1.2 = 4.8 above the origin.
  hands.transform().localPosition = Vec3(0.0f, kMonsterHeight + 1.2f, 0.3f);
  monster.setActive(false);
  return monster;
}

}  // namespace cb
