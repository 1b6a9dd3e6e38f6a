#include "game/presentation/turntable.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace cb {

void Turntable::update() {
  // Game time: the stand stops with a paused game, and pictures of it repeat exactly.
  const float dt = static_cast<float>(gameObject().world().time().deltaTime());
  angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
  transform().setRotation(quatFromEulerDegrees(Vec3(0.0f, angle_, 0.0f)));
}

void Turntable::describe(TypeBuilder<Turntable>& t) { t.field("degreesPerSecond", &Turntable::degreesPerSecond); }

}  // namespace cb
