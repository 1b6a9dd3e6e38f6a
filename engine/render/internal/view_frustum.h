#pragma once
// Whether a ball around something can show in a view, so what lies behind the camera or off
// to the side is never built into the frame's meshes.
#include <array>

#include <glm/mat4x4.hpp>

#include "engine/core/math.h"

namespace cb {

class ViewFrustum {
 public:
  explicit ViewFrustum(const glm::mat4& viewProjection);
  // False only when the whole ball lies outside one side of the view.
  bool mayShow(Vec3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(plane, (p, 1)) >= 0
};

}  // namespace cb
