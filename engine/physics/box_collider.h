#pragma once
// A box, `size` from face to face, centred on the collider's center.
#include "engine/physics/collider.h"

namespace cb {

class BoxCollider : public ColliderOf<BoxCollider> {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  Vec3 size{1.0f};

  ColliderShapeParams shapeParams() const override;
};

}  // namespace cb
