#pragma once
// A free camera the stick (or keys) flies along the world's axes, late in every frame:
// "Vertical" towards -x, "Horizontal" along +z, "Fire1" held raises it. The axes are the
// world's, not the camera's own, whichever way it faces.
#include "engine/core/component.h"

namespace cb {

class MoveCamera : public ComponentOf<MoveCamera> {
 public:
  static constexpr const char* kTypeName = "MoveCamera";

  float speed = 3.0f;      // metres per second at full tilt, the two flat axes
  float ZoomSpeed = 3.0f;  // metres per second, up

  void lateUpdate() override;

  static void describe(TypeBuilder<MoveCamera>& t);
};

}  // namespace cb
