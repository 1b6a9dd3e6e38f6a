// Scenes, animation events and scripts reach the combat components by name only, so every
// field and operation they name must answer to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/combat/kill_everything.h"
#include "game/combat/melee_enemy_death.h"
#include "game/combat/navmesh_movement_traffic.h"
#include "game/combat/on_takedamage.h"
#include "game/combat/weapon_damage.h"

namespace cb {
namespace {

// One row of the table. The type is held by reference because the registry check below compares
// addresses, and a copied descriptor would have an address of its own.
struct Names {
  const ComponentType& type;
  std::vector<std::string> fields;
  std::vector<std::string> operations;
};

// The check runs one way: a listed name that the type lacks fails, but a member the type has and
// the table leaves out goes unnoticed, so a newly used name has to be added here by hand.
TEST(CombatNames, EveryFieldAndOperationAnswersToItsName) {
  const std::vector<Names> table{
      {HealthController::staticType(),
       {"power", "total_power", "healthBar", "reward", "isHit", "isPlayer", "isDead", "hud", "deathSound", "anim"},
       {"HealthDeduct", "DisableIsHit"}},
      {WeaponDamage::staticType(), {"OtherTag", "damage", "CarExplosion"}, {}},
      {KillEverything::staticType(), {"attack"}, {}},
      {OnTakedamage::staticType(), {"Effect", "Head", "HitSound"}, {"OnDamage"}},
      {EnemyAI::staticType(),
       {"L_Arm", "R_Arm", "Leg", "Player", "anim", "navComponent", "followThreshold", "attackThreshold", "isAlert",
        "isAttacking", "WhenHit", "mouth"},
       {"Attack", "DisableisAttack", "bloodsplatter", "L_Arm_collider_enable", "L_Arm_collider_disable",
        "R_Arm_collider_enable", "R_Arm_collider_disable", "Leg_collider_enable", "Leg_collider_disable",
        "All_colliders_disable"}},
      {MeleeEnemyDeath::staticType(), {"EnemyDead"}, {"Complete"}},
      {NavMeshMovementTraffic::staticType(),
       {"agent", "destination", "MovingPoints", "pointCount", "distance", "targertArray", "canMove", "agentDestination",
        "targetSwitchDistance", "wreck"},
       {"PauseMovement", "ResumeMovement"}},
  };
  for (const Names& n : table) {
    SCOPED_TRACE(n.type.name);
    // Addresses are compared, so the registry must hand back the very descriptor that staticType()
    // gives, not an equal second one.
    EXPECT_EQ(TypeRegistry::find(n.type.name), &n.type);
    // EXPECT lets the loop go on after a miss, so one run reports the missing names of the whole
    // table. A type listed with empty braces for its operations runs the second loop zero times.
    for (const std::string& f : n.fields) EXPECT_EQ(n.type.fields.count(f), 1u) << "field " << f;
    for (const std::string& o : n.operations) EXPECT_EQ(n.type.operations.count(o), 1u) << "operation " << o;
  }
}

}  // namespace
}  // namespace cb
