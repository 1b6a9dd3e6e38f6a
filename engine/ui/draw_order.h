#pragma once
// The shown interface objects in the order they are drawn, with their screen rectangles:
// canvases by rising sortingOrder (equal orders in creation order), and within a canvas
// depth first, a parent before its children, siblings in order. What is drawn later lies on
// top, so the renderer and the pointer share this one order. An object's scale (a tweened
// title, a popping panel) grows its rectangle and its subtree about the rectangle's centre.
#include <vector>

#include "engine/ui/ui_math.h"

namespace cb {

class Canvas;
class GameObject;
class World;

struct UiNode {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;           // screen pixels, as drawn: laid out, then grown by zoom
  float scale = 1.0f;  // canvas units to pixels, for font sizes and borders
  Vec2 zoom{1.0f};     // the object's scale times its parents': how much larger than laid out

  // The rectangle as laid out, before the zoom, about the same centre: where a text wraps.
  Rect unzoomed() const {
    const Vec2 half = rect.size() / zoom * 0.5f;
    return {rect.center() - half, rect.center() + half};
  }
};

// Hidden objects, objects scaled to nothing, disabled canvases and objects being destroyed are
// left out with everything under them.
std::vector<UiNode> uiDrawOrder(const World& world, Vec2 screenSize);

}  // namespace cb
