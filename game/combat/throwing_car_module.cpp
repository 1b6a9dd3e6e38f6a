/*
 * Reacts to `thisCarIsThrown`, which is set from elsewhere: the frame update enables the killer's
 * box, while the trigger callback deals damage on its own and does not wait for it. Until the flag
 * is set both do nothing.
 */
#include "game/combat/throwing_car_module.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/combat/car_lift.h"
#include "game/combat/health_controller.h"

namespace cb {

void ThrowingCarModule::awake() {
  if (!carLift) carLift = gameObject().world().findComponent<CarLift>();
}

void ThrowingCarModule::update() {
  if (!thisCarIsThrown || PlayOnce) return;
  GameObject* killer = enemyKiller.get();
  // Returning before `PlayOnce` is set means a missing killer is looked for again next frame.
  if (!killer) return;
  if (auto* box = killer->getComponent<BoxCollider>()) box->setEnabled(true);
  PlayOnce = true;
}

void ThrowingCarModule::onTriggerStay(Collider& other) {
  if (!thisCarIsThrown) return;
  GameObject& touched = other.gameObject();
  if (!touched.compareTag(kTargetTag)) return;
  if (auto* health = touched.getComponent<HealthController>()) health->HealthDeduct(kDamage);
}

void ThrowingCarModule::describe(TypeBuilder<ThrowingCarModule>& t) {
  t.field("enemyKiller", &ThrowingCarModule::enemyKiller)
      .field("carLift", &ThrowingCarModule::carLift)
      .field("thisCarIsThrown", &ThrowingCarModule::thisCarIsThrown)
      .field("PlayOnce", &ThrowingCarModule::PlayOnce);
}

}  // namespace cb
