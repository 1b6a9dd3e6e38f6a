#pragma once
// Taps on the interface. A tap lands on the topmost widget that catches it, in drawing order:
// a button, or an image with raycastTarget. An image inside a button (its background, an
// icon) hands the tap to that button; any other image swallows it, so a panel blocks the
// buttons under it. Buttons that are not interactable let taps through, unless an image of
// theirs catches them.
#include "engine/core/ref.h"
#include "engine/input/interface_target.h"
#include "engine/ui/ui_math.h"

namespace cb {

class World;

class UiPointer {
 public:
  // The object of the button a tap at this screen point would press; empty if none.
  static ObjectRef hitTest(const World& world, Vec2 screenPoint, Vec2 screenSize);
  // Presses that button; false if nothing was hit or the press failed.
  static bool tap(const World& world, Vec2 screenPoint, Vec2 screenSize);

  // A window position measured from the top edge, in this interface's screen space.
  static Vec2 fromWindow(Vec2 windowPoint, Vec2 screenSize) { return fromWindowTop(windowPoint, screenSize); }
};

}  // namespace cb
