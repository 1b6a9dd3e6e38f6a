#include "game/presentation/move_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace cb {

void MoveCamera::lateUpdate() {
  const Input& input = Input::of(engine());
  const float h = input.getAxis("Horizontal");
  const float v = input.getAxis("Vertical");
  const float f = input.getAxis("Fire1");
  // Real frame time: the free camera is the pause screen's photo mode, where game time all but
  // stands still.
  const float dt = static_cast<float>(gameObject().world().time().unscaledDeltaTime());
  Vec3 at = transform().position();
  at += Vec3(-1.0f, 0.0f, 0.0f) * v * speed * dt;
  at += Vec3(0.0f, 0.0f, 1.0f) * h * speed * dt;
  at += Vec3(0.0f, 1.0f, 0.0f) * f * ZoomSpeed * dt;
  transform().setPosition(at);
}

void MoveCamera::describe(TypeBuilder<MoveCamera>& t) {
  t.field("speed", &MoveCamera::speed).field("ZoomSpeed", &MoveCamera::ZoomSpeed);
}

}  // namespace cb
