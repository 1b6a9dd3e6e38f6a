#pragma once
// Points the way to a goal out of view: while the goal shows and lies outside the view's
// sides (or behind it), a label at that edge of the screen says which way to turn; in view,
// it goes. The view is the object the level's camera is published on.
#include "engine/core/component.h"

namespace cb {

class OffscreenMarker : public ComponentOf<OffscreenMarker> {
 public:
  static constexpr const char* kTypeName = "OffscreenMarker";

  ObjectRef target;  // the goal (the safe house)
  ObjectRef view;    // where the camera is and which way it looks
  ObjectRef arrow;   // a text widget placed at the screen's edge
  float halfViewDegrees = 30.0f;  // from the middle of the view to its side, across

  enum class Side { None, Left, Right, Behind };
  // Where a point lies for a view at `eye` looking along `forward` (flattened).
  static Side sideOf(const Vec3& eye, const Vec3& forward, const Vec3& point, float halfViewDegrees);

  void update() override;

  static void describe(TypeBuilder<OffscreenMarker>& t);
};

}  // namespace cb
