/*
 * Passes a revival on to the fighter's CharacterHealth, or returns false and changes nothing when
 * there is none.
 */
#include "game/combat/kit_health.h"

#include "engine/character/character_health.h"
#include "engine/core/game_object.h"

namespace cb::KitHealth {

bool revive(GameObject& fighter, float health) {
  CharacterHealth* kit = fighter.getComponent<CharacterHealth>();
  if (!kit) return false;
  kit->Revive(health);
  return true;
}

}  // namespace cb::KitHealth
