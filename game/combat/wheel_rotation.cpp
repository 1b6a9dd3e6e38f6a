#include "game/combat/wheel_rotation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {

void WheelRotation::awake() {
  const Time& clock = gameObject().world().time();
  speed = static_cast<float>(clock.deltaTime());
  // A wheel made with its scene, before the first frame, sees no frame time yet: it takes a
  // physics step's, or it would never turn.
  if (!(speed > 0.0f)) speed = static_cast<float>(Time::kFixedStep);
}

void WheelRotation::update() {
  if (gameObject().world().time().timeScale() == kHeldTimeScale) return;
  const Quat turn = glm::angleAxis(glm::radians(speed * kDegreesPerSpeed), Vec3(1.0f, 0.0f, 0.0f));
  transform().localRotation = transform().localRotation * turn;
}

void WheelRotation::describe(TypeBuilder<WheelRotation>& t) { t.field("speed", &WheelRotation::speed); }

}  // namespace cb
