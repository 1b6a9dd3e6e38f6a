/*
 * Looks up the level controller in the world at creation when the scene set none, and registers
 * the four references by name for scene data to fill.
 */
#include "game/combat/car_lift.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/gameplay/game_system.h"

namespace cb {

void CarLift::awake() {
  if (!hud) hud = gameObject().world().findComponent<GameSystem>();
}

void CarLift::describe(TypeBuilder<CarLift>& t) {
  t.field("hud", &CarLift::hud)
      .field("carToBeLifted", &CarLift::carToBeLifted)
      .field("carTransform", &CarLift::carTransform)
      .field("liftCarParent", &CarLift::liftCarParent);
}

}  // namespace cb
