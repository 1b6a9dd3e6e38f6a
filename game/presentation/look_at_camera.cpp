#include "game/presentation/look_at_camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace cb {
namespace {

// Frame times add up in steps like 1/60: a step due at exactly 3 s is due on that frame.
constexpr double kDueTolerance = 1e-7;

void face(Transform& self, const Vec3& target) {
  const Vec3 to = target - self.position();
  const float length = std::sqrt(glm::dot(to, to));
  if (!(length > 1e-5f)) return;  // standing on the target: any facing would do, keep this one
  const Vec3 dir = to / length;
  // Straight up or down: look along it with another up, rather than a rotation of nothing.
  const Vec3 up = std::fabs(dir.y) > 0.999f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
  self.setRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace

void LookAtCamera::update() {
  if (const GameObject* target = Player.get()) face(transform(), target->transform().position());
  const double now = gameObject().world().time().time();
  pendingSteps_.push_back(now + kZoomDelay);
  Camera* camera = gameObject().getComponent<Camera>();
  while (!pendingSteps_.empty() && pendingSteps_.front() <= now + kDueTolerance) {
    pendingSteps_.pop_front();
    if (camera && camera->fieldOfView > kClosestDegrees) camera->fieldOfView -= kStepDegrees;
  }
}

void LookAtCamera::describe(TypeBuilder<LookAtCamera>& t) {
  t.field("Player", &LookAtCamera::Player).getter("pendingSteps", [](const LookAtCamera& c) {
    return static_cast<int>(c.pendingSteps());
  });
}

}  // namespace cb
