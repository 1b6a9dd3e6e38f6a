#include "game/scenes/hero_rig.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/fighter_animator_controllers.h"
#include "game/combat/hero_motor.h"
#include "game/combat/strike_aim.h"
#include "game/combat/weapon_damage.h"

namespace cb {
namespace {

constexpr float kFistRadius = 0.3f;
constexpr float kFootRadius = 0.35f;
constexpr float kImpactRadius = 2.6f;
// What each blow takes off an enemy (a gangster has 100).
constexpr float kPunchDamage = 25.0f;
constexpr float kKickDamage = 35.0f;
constexpr float kImpactDamage = 40.0f;

// Where a striking collider gets its damage: it hurts enemies it touches.
void attachStrikeDamage(GameObject& collider, float damage, BlowWeight weight) {
  auto& w = collider.addComponent<WeaponDamage>();
  w.OtherTag = "Enemy";
  w.damage = damage;
  w.weight = weight;
}

// A striking collider in front of the hero, where the blow lands; off until a swing.
GameObject& limb(World& world, GameObject& hero, const char* name, const Vec3& at, float radius, float damage,
                 BlowWeight weight) {
  GameObject& o = world.createObject(name, hero.ref());
  o.transform().localPosition = at;
  auto& c = o.addComponent<SphereCollider>();
  c.radius = radius;
  c.isTrigger = true;
  c.setEnabled(false);
  attachStrikeDamage(o, damage, weight);
  return o;
}

}  // namespace

void rigHero(World& world, GameObject& hero, const HeroEffects& effects) {
  // The body is the one the combat set-up gave the hero (giveHeroCombat); an animator the
  // scene gave it already is the one the motor drives.
  // Kinematic: it moves only as the motor says, and its limbs ride on it without ever
  // meeting its own body.
  if (!hero.getComponent<Rigidbody>()) hero.addComponent<Rigidbody>().isKinematic = true;
  Animator* animator = hero.getComponent<Animator>();
  if (!animator || !animator->controller) giveAnimator(hero, heroMovesController());

  auto& motor = hero.addComponent<HeroMotor>();
  // Fists at shoulder height a forearm ahead; feet a leg's reach ahead at the hip.
  motor.L_Arm = limb(world, hero, "L_Arm", Vec3(0.2f, 1.4f, 0.65f), kFistRadius, kPunchDamage, BlowWeight::Light).ref();
  motor.R_Arm = limb(world, hero, "R_Arm", Vec3(-0.2f, 1.4f, 0.65f), kFistRadius, kPunchDamage, BlowWeight::Light).ref();
  motor.L_Leg = limb(world, hero, "L_Leg", Vec3(0.15f, 0.9f, 0.75f), kFootRadius, kKickDamage, BlowWeight::Heavy).ref();
  motor.R_Leg = limb(world, hero, "R_Leg", Vec3(-0.15f, 0.9f, 0.75f), kFootRadius, kKickDamage, BlowWeight::Heavy).ref();

  GameObject& impact = world.createObject("ImpactCollider", hero.ref());
  auto& area = impact.addComponent<SphereCollider>();
  area.radius = kImpactRadius;
  area.center = Vec3(0.0f, 0.9f, 0.0f);
  area.isTrigger = true;
  attachStrikeDamage(impact, kImpactDamage, BlowWeight::Slam);
  impact.setActive(false);
  motor.m_collider = impact.ref();

  if (effects.cracks) motor.cracks = effects.cracks->ref();
  if (effects.landingDust) motor.JumpEffect = effects.landingDust->ref();
  GameObject& thud = world.createObject("JumpSound", hero.ref());
  auto& sound = thud.addComponent<AudioSource>();
  sound.clip = "kick";
  motor.JumpSound = &sound;

  // After the motor, so its turn towards a blow's target has the last word each step.
  hero.addComponent<StrikeAim>();
}

}  // namespace cb
