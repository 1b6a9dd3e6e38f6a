/*
 * Forwards static scene queries to whichever PhysicsWorld is current, so callers need no engine at
 * hand. Without a current world the answers look the same as a miss: no hit, or an empty list.
 */
#include "engine/physics/physics.h"

namespace cb {

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           bool hitTriggers) {
  PhysicsWorld* physics = PhysicsWorld::current();
  if (!physics) return std::nullopt;
  return physics->raycast(origin, direction, maxDistance, hitTriggers);
}

std::vector<Ref<Collider>> Physics::overlapSphere(const Vec3& center, float radius, bool hitTriggers) {
  PhysicsWorld* physics = PhysicsWorld::current();
  if (!physics) return {};
  return physics->overlapSphere(center, radius, hitTriggers);
}

}  // namespace cb
