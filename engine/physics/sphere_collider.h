#pragma once
// A ball of `radius` around the collider's center.
#include "engine/physics/collider.h"

namespace cb {

class SphereCollider : public ColliderOf<SphereCollider> {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  float radius = 0.5f;

  ColliderShapeParams shapeParams() const override;
  static void describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace cb
