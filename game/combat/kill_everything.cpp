/*
 * While armed, turns contact with an enemy into one takeBlow call, and into a Slam hold and push
 * if that blow lands.
 */
#include "game/combat/kill_everything.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/combat/health_controller.h"
#include "game/combat/hit_stop.h"

namespace cb {

void KillEverything::onTriggerStay(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.compareTag("Enemy") || !attack) return;
  HealthController* health = o.getComponent<HealthController>();
  if (!health) return;
  if (health->takeBlow(kDamage)) blowLanded(strikerOf(gameObject()), o, BlowWeight::Slam);
  // An enemy without a HealthController returns earlier, so it leaves the blow armed.
  attack = false;
}

void KillEverything::describe(TypeBuilder<KillEverything>& t) { t.field("attack", &KillEverything::attack); }

}  // namespace cb
