#pragma once
// A camera placed in the scene: while one is shown, the view is its own (position, facing,
// field of view) instead of the third-person camera's. Menus place one before a stand.
#include "engine/core/component.h"

namespace cb {

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* kTypeName = "Camera";

  float fieldOfView = 55.0f;  // vertical, degrees

  static void describe(TypeBuilder<Camera>& t) { t.field("fieldOfView", &Camera::fieldOfView); }
};

}  // namespace cb
