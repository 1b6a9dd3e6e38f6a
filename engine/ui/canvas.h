#pragma once
// The root of an interface layer. A canvas fills the screen and scales its content from the
// reference resolution with the screen height, so layouts keep their proportions on any
// window. Canvases draw in rising sortingOrder (equal orders in creation order); a canvas
// under another canvas is a layer of its own, not part of the outer one.
#include "engine/core/component.h"
#include "engine/ui/ui_math.h"

namespace cb {

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";

  int sortingOrder = 0;
  Vec2 referenceResolution{1280.0f, 720.0f};
  // Scale by the smaller of the two ratios, so the whole reference rectangle stays on any
  // window shape (menus laid out for a landscape screen also fit a portrait phone).
  bool fitInside = false;
  // With fitInside, the reference used on portrait screens; zero: the same as landscape.
  Vec2 portraitResolution{0.0f};
  // Its buttons take the keyboard and controller focus (menus; not a level's touch HUD).
  bool navigable = false;

  // Canvas units to screen pixels; 1 when either height is unusable.
  float scaleFor(Vec2 screenSize) const;
  // The whole screen in canvas units, the rectangle top-level widgets lay out in.
  Rect layoutRect(Vec2 screenSize) const { return {Vec2(0.0f), screenSize / scaleFor(screenSize)}; }

  static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace cb
