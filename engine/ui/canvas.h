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
  // A strip across the top of the screen kept clear (something of another layer lies over
  // it), in canvas units as they would be on the whole screen; the portrait one on upright
  // screens. The canvas lays out, and with fitInside fits its reference, in the rest.
  float topInset = 0.0f;
  float portraitTopInset = 0.0f;

  // Canvas units to screen pixels; 1 when either height is unusable.
  float scaleFor(Vec2 screenSize) const;
  // The screen less the kept strip, in canvas units: the rectangle top-level widgets lay out in.
  Rect layoutRect(Vec2 screenSize) const;

  static void describe(TypeBuilder<Canvas>& t);

 private:
  float scaleWithin(Vec2 area, bool portrait) const;
  // The part of the screen left under the kept strip, in pixels.
  Vec2 usableSize(Vec2 screenSize) const;
};

}  // namespace cb
