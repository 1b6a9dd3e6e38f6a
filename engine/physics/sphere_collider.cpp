/*
 * Describes a ball to the shared collider code: its shape kind and its current radius.
 */
#include "engine/physics/sphere_collider.h"

namespace cb {

ColliderShapeParams SphereCollider::shapeParams() const {
  ColliderShapeParams p;
  p.shape = ColliderShape::Sphere;
  p.radius = radius;
  return p;
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }

}  // namespace cb
