#pragma once
// Vector and rotation types for the whole game. glm does the work; game code names only these.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline Quat quatFromEulerDegrees(const Vec3& degrees) { return Quat(glm::radians(degrees)); }
inline Vec3 eulerDegreesFromQuat(const Quat& q) { return glm::degrees(glm::eulerAngles(q)); }
inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace cb
