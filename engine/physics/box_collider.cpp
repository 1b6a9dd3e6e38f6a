/*
 * Describes the box to the physics at its unscaled size; scale and center are applied later.
 */
#include "engine/physics/box_collider.h"

namespace cb {

ColliderShapeParams BoxCollider::shapeParams() const {
  ColliderShapeParams p;
  p.shape = ColliderShape::Box;
  p.size = size;
  return p;
}

}  // namespace cb
