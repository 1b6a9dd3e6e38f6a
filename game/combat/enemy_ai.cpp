/*
 * Drives a melee enemy from one update per frame: find the hero, sight it, turn and walk, then
 * strike when near. Sighting sets isAlert, which nothing here clears, so the chase goes on at any
 * distance. The strike gate isAttacking closes as a blow starts and is reopened by a delayed call.
 * Being held or in a hit-stop skips the whole update, and hold also ends the walk and switches the
 * limb colliders off.
 */
#include "game/combat/enemy_ai.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/combat/combat_effects.h"
#include "game/combat/health_controller.h"
#include "game/combat/hit_stop.h"
#include "game/combat/monster_player.h"

namespace cb {
namespace {

// The rotation that looks along `direction` with the world up; none for a zero direction.
bool lookRotation(const Vec3& direction, Quat& out) {
  const float len = glm::length(direction);
  // Written as a negation so that a length that is not a number is refused too.
  if (!(len > 1e-5f)) return false;
  const Vec3 d = direction / len;
  const Vec3 up(0.0f, 1.0f, 0.0f);
  // Along the up axis the cross product behind the rotation vanishes, so no sideways axis can be
  // found.
  if (std::fabs(glm::dot(d, up)) > 0.9999f) return false;  // straight up or down: no facing
  out = glm::quatLookAtLH(d, up);
  return true;
}

}  // namespace

void EnemyAI::awake() {
  anim = gameObject().getComponent<Animator>();
  navComponent = gameObject().getComponent<NavMeshAgent>();
  Player = world().findWithTag("Player");
}

void EnemyAI::setBool(const char* name, bool value) {
  if (Animator* a = anim.get()) a->SetBool(name, value);
}

void EnemyAI::hold(bool on) {
  // Acts only on a change, so repeated calls do not reset the path or the animation flags.
  if (held_ == on) return;
  held_ = on;
  if (!on) return;
  // The agent keeps walking by itself once it has a destination; its own position as the new one
  // ends the walk.
  if (NavMeshAgent* agent = navComponent.get(); agent && agent->hasPath()) agent->SetDestination(transform().position());
  // The animation event that would close a swing's collider may not come once the swing is cut
  // short.
  All_colliders_disable();
  if (isAlert) {
    setBool("isRunning", false);
    setBool("isAttacking", false);
    setBool("isIdle", true);
  }
}

// The way back from the monster makes the hero anew, so the one taken at creation is gone:
// the new hero is fought again. The monster itself is left alone, as it always was, and the
// scene is searched at most twice a second while nobody is found.
GameObject* EnemyAI::heroMadeAgain() {
  if (time().time() < nextHeroSearch_) return nullptr;
  // Set before the search, so a failed one also waits: after a miss at 10.0 s the next is at 10.5
  // s.
  nextHeroSearch_ = time().time() + 0.5;
  GameObject* tagged = world().findWithTag("Player").get();
  if (!tagged || tagged->getComponent<MonsterPlayer>()) return nullptr;
  Player = tagged->ref();
  return tagged;
}

void EnemyAI::update() {
  if (held_) return;
  // A hit-stop pauses its choices with its moves.
  if (const HitStop* stop = gameObject().getComponent<HitStop>(); stop && stop->held()) return;
  GameObject* hero = Player.get();
  if (!hero) hero = heroMadeAgain();
  if (!hero) return;
  const Vec3 own = transform().position();
  const Vec3 heroAt = hero->transform().position();
  Vec3 direction = heroAt - own;
  const float distance = glm::length(direction);
  // An enemy not yet alert ignores a hero 13 m away; an alert one follows from there. A distance
  // that is not a number counts as out of sight.
  if (!(distance < followThreshold) && !isAlert) return;
  isAlert = true;
  // From here the direction lies on the ground plane, for the turn and the striking range alike. A
  // hero 1.2 m off and 2 m higher is within the 1.6 m.
  direction.y = 0.0f;

  Quat facing;
  // Covers a hundredth of the remaining angle: 90 degrees off, the first frame turns 0.9.
  if (lookRotation(direction, facing)) transform().setRotation(glm::slerp(transform().rotation(), facing, kTurnFactor));
  if (NavMeshAgent* agent = navComponent.get()) agent->SetDestination(heroAt);
  setBool("isIdle", false);

  if (glm::length(direction) > attackThreshold) {
    setBool("isRunning", true);
    setBool("isIdle", false);
    setBool("isAttacking", false);
    return;
  }
  const HealthController* heroHealth = hero->getComponent<HealthController>();
  if (!heroHealth) return;
  // isAttacking means that a strike may start, not that one is running. In the frames between
  // strikes the other branch clears the "isAttacking" animation flag and shows idle.
  if (heroHealth->power > 0.0f && isAttacking) {
    isAttacking = false;
    // Without this delayed call the gate would stay shut and the enemy would strike once only.
    invoke("DisableisAttack", kStrikeGapSeconds);
    // The strike snaps to the hero at once, where the approach turns gradually.
    if (lookRotation(heroAt - own, facing)) transform().setRotation(facing);
    Attack();
    setBool("isRunning", false);
  } else {
    setBool("isAttacking", false);
    setBool("isIdle", true);
  }
}

void EnemyAI::Attack() {
  switch (random().range(0, 3)) {
    case 0:
      setBool("isAttacking", true);
      break;
    case 1:
      if (Animator* a = anim.get()) a->SetTrigger("leftPunch");
      break;
    default:
      if (Animator* a = anim.get()) a->SetTrigger("rightPunch");
      break;
  }
}

// Opens the gate again, despite its name; update schedules it one second after each strike.
void EnemyAI::DisableisAttack() { isAttacking = true; }

void EnemyAI::bloodsplatter() {
  GameObject* at = mouth.get();
  if (!at) return;
  spawnEffect(WhenHit, at->transform().position(), kIdentityRotation);
  playEffect(WhenHit);
}

// These switches are registered as operations in describe, so that animation events can call them
// by name.
void EnemyAI::L_Arm_collider_enable() { setLimbCollider(L_Arm, true); }
void EnemyAI::L_Arm_collider_disable() { setLimbCollider(L_Arm, false); }
void EnemyAI::R_Arm_collider_enable() { setLimbCollider(R_Arm, true); }
void EnemyAI::R_Arm_collider_disable() { setLimbCollider(R_Arm, false); }
void EnemyAI::Leg_collider_enable() { setLimbCollider(Leg, true); }
void EnemyAI::Leg_collider_disable() { setLimbCollider(Leg, false); }
void EnemyAI::All_colliders_disable() {
  setLimbCollider(L_Arm, false);
  setLimbCollider(R_Arm, false);
  setLimbCollider(Leg, false);
}

// "held" is registered for reading only: changing it has to go through hold, which also stops the
// walk and the swing.
void EnemyAI::describe(TypeBuilder<EnemyAI>& t) {
  t.op("Attack", &EnemyAI::Attack)
      .op("DisableisAttack", &EnemyAI::DisableisAttack)
      .op("bloodsplatter", &EnemyAI::bloodsplatter)
      .op("L_Arm_collider_enable", &EnemyAI::L_Arm_collider_enable)
      .op("L_Arm_collider_disable", &EnemyAI::L_Arm_collider_disable)
      .op("R_Arm_collider_enable", &EnemyAI::R_Arm_collider_enable)
      .op("R_Arm_collider_disable", &EnemyAI::R_Arm_collider_disable)
      .op("Leg_collider_enable", &EnemyAI::Leg_collider_enable)
      .op("Leg_collider_disable", &EnemyAI::Leg_collider_disable)
      .op("All_colliders_disable", &EnemyAI::All_colliders_disable)
      .field("L_Arm", &EnemyAI::L_Arm)
      .field("R_Arm", &EnemyAI::R_Arm)
      .field("Leg", &EnemyAI::Leg)
      .field("Player", &EnemyAI::Player)
      .field("anim", &EnemyAI::anim)
      .field("navComponent", &EnemyAI::navComponent)
      .field("followThreshold", &EnemyAI::followThreshold)
      .field("attackThreshold", &EnemyAI::attackThreshold)
      .field("isAlert", &EnemyAI::isAlert)
      .field("isAttacking", &EnemyAI::isAttacking)
      .getter("held", [](const EnemyAI& ai) { return ai.held(); })
      .field("WhenHit", &EnemyAI::WhenHit)
      .field("mouth", &EnemyAI::mouth);
}

}  // namespace cb
