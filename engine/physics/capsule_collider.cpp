/*
 * Describes the capsule to the physics, unscaled and with height still measured end to end, and
 * registers both dimensions as fields.
 */
#include "engine/physics/capsule_collider.h"

namespace cb {

ColliderShapeParams CapsuleCollider::shapeParams() const {
  ColliderShapeParams p;
  p.shape = ColliderShape::Capsule;
  p.radius = radius;
  p.height = height;
  return p;
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
}

}  // namespace cb
