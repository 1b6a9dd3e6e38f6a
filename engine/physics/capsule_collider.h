#pragma once
// An upright capsule along the object's up axis: `height` from the bottom of the lower cap
// to the top of the upper one, never less than the ball of `radius` it shrinks to.
#include "engine/physics/collider.h"

namespace cb {

class CapsuleCollider : public ColliderOf<CapsuleCollider> {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  float radius = 0.5f;
  float height = 2.0f;

  ColliderShapeParams shapeParams() const override;
  static void describe(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace cb
