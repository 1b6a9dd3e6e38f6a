#include "engine/render/internal/view_frustum.h"

#include <cmath>

#include <glm/gtc/matrix_access.hpp>

namespace cb {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
  // Each side of the clip volume is a sum or difference of the matrix's rows.
  const glm::vec4 x = glm::row(m, 0), y = glm::row(m, 1), z = glm::row(m, 2), w = glm::row(m, 3);
  planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (glm::vec4& p : planes_) {
    const float len = glm::length(Vec3(p));
    if (len > 1e-12f) p /= len;
  }
}

bool ViewFrustum::mayShow(Vec3 centre, float radius) const {
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) return false;
  for (const glm::vec4& p : planes_) {
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace cb
