#pragma once
// A camera placed in the scene: while one is shown, the view is its own (position, facing,
// field of view) instead of the third-person camera's. Menus place one before a stand.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace cb {

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* kTypeName = "Camera";

  float fieldOfView = 55.0f;  // vertical, degrees
  // An interface box the view is fitted to: the field of view spans the box's height and
  // the view is centred on it, the scene still filling the screen round it. A menu's hero
  // on show stands in the space its buttons leave, on every shape of screen. None: the
  // whole screen.
  ObjectRef frame;

  static void describe(TypeBuilder<Camera>& t) { t.field("fieldOfView", &Camera::fieldOfView); }
};

}  // namespace cb
