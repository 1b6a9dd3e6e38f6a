/*
 * Turns a contact into a blow on a fighter, a wrecked car or nothing. The trigger callback and
 * direct callers share `strike`, so both follow the same rules.
 */
#include "game/combat/weapon_damage.h"

#include "engine/runtime/engine.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/combat/combat_effects.h"
#include "game/combat/health_controller.h"
#include "game/combat/navmesh_movement_traffic.h"

namespace cb {

void WeaponDamage::onTriggerEnter(Collider& other) { strike(other.gameObject()); }

void WeaponDamage::strike(GameObject& other) {
  if (other.compareTag(OtherTag)) {
    // The blow is reported as landed only if the health controller accepts it; a refused one has
    // no further result here.
    if (HealthController* health = other.getComponent<HealthController>(); health && health->takeBlow(damage)) {
      blowLanded(strikerOf(gameObject()), other, weight);
    }
  }
  // Two limbs may reach the same car in one step; it leaves one wreck.
  if (other.compareTag("Car") && !other.isDestroyPending()) {
    NavMeshMovementTraffic* car = other.getComponent<NavMeshMovementTraffic>();
    // A car without a traffic component or a wreck template stays whole: no sound, no removal.
    if (!car || !car->wreck) return;
    World& world = this->world();
    world.instantiate(car->wreck, other.transform().position(), other.transform().rotation());
    playSound(CarExplosion);
    world.destroy(other.ref());
  }
}

void WeaponDamage::describe(TypeBuilder<WeaponDamage>& t) {
  t.field("OtherTag", &WeaponDamage::OtherTag).field("damage", &WeaponDamage::damage).field("CarExplosion", &WeaponDamage::CarExplosion);
}

}  // namespace cb
