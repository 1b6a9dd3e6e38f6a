#include "game/combat/kit_health.h"

namespace cb::KitHealth {

// Combat makes this the real call: find the kit's health component on the fighter, set
// its current health and clear its dead flag, and answer true.
bool revive(GameObject& fighter, float health) {
  (void)fighter;
  (void)health;
  return false;
}

}  // namespace cb::KitHealth
