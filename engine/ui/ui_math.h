#pragma once
// Colours and screen rectangles for interface widgets.
//
// Screen space, everywhere in the interface: pixels, origin at the bottom-left corner of the
// screen, y grows upwards (the same way anchors and positions do). A window that reports
// pointer positions from the top converts with UiPointer::fromWindow.
#include "engine/core/math.h"

namespace cb {

using Vec4 = glm::vec4;  // a colour: red, green, blue, alpha, each 0..1

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  // Edges count as inside. A rectangle squeezed to a negative size contains nothing.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  Rect scaled(float s) const { return {min * s, max * s}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace cb
