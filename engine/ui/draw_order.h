#pragma once
// The shown interface objects in the order they are drawn, with their screen rectangles:
// canvases by rising sortingOrder (equal orders in creation order), and within a canvas
// depth first, a parent before its children, siblings in order. What is drawn later lies on
// top, so the renderer and the pointer share this one order.
#include <vector>

#include "engine/ui/ui_math.h"

namespace cb {

class Canvas;
class GameObject;
class World;

struct UiNode {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;           // screen pixels
  float scale = 1.0f;  // canvas units to pixels, for font sizes and borders
};

// Hidden objects, disabled canvases and objects being destroyed are left out with everything
// under them.
std::vector<UiNode> uiDrawOrder(const World& world, Vec2 screenSize);

}  // namespace cb
