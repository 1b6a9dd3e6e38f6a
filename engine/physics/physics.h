#pragma once
// Scene queries for game code, against the running engine's physics.
#include <optional>
#include <vector>

#include "engine/physics/physics_world.h"

namespace cb {

class Physics {
 public:
  // The first collider along the ray; triggers only when asked. Nothing without an engine.
  static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           bool hitTriggers = false);
  // Colliders touching the ball (the area blows use it), in the order they joined.
  static std::vector<Ref<Collider>> overlapSphere(const Vec3& center, float radius, bool hitTriggers = false);
};

}  // namespace cb
