/*
 * Finds the button under a screen point and presses it. hitTest walks the drawing order from the
 * top down until a button accepts the point or an image blocks it, and tap presses what it found.
 * Disabled buttons and images are ignored throughout.
 */
#include "engine/ui/ui_pointer.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace cb {
namespace {

Button* enabledButton(const GameObject& o) {
  for (Button* b : o.getComponents<Button>()) {
    if (b->enabled()) return b;
  }
  return nullptr;
}

bool catchesTaps(const GameObject& o) {
  for (const Image* i : o.getComponents<Image>()) {
    if (i->enabled() && i->raycastTarget) return true;
  }
  return false;
}

// The button a tap on this object goes to: its own, or the nearest one above it.
Button* handlerOf(const GameObject& o) {
  // The walk starts at the object itself and goes up through its parents, which is how an icon or
  // background hands its tap to the button it belongs to.
  for (const GameObject* at = &o; at; at = at->transform().parent().get()) {
    if (Button* b = enabledButton(*at)) return b;
  }
  return nullptr;
}

}  // namespace

ObjectRef UiPointer::hitTest(const World& world, Vec2 point, Vec2 screenSize) {
  const std::vector<UiNode> nodes = uiDrawOrder(world, screenSize);
  // Drawing order runs from back to front, so reading it backwards meets the topmost widget first.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const GameObject& o = *it->object;
    const bool blocks = catchesTaps(o);
    Button* own = enabledButton(o);
    if ((!blocks && !own) || !it->rect.contains(point)) continue;
    Button* handler = own ? own : handlerOf(o);
    if (handler && handler->interactable) {
      // Inside the button as drawn (a scaled button takes taps where it shows).
      const auto drawn = std::find_if(nodes.begin(), nodes.end(),
                                      [&](const UiNode& n) { return n.object == &handler->gameObject(); });
      // A button's own rectangle was already tested above. A child image may stick out past its
      // button, and a tap on that part must not press it, so the button's rectangle is tested as
      // well.
      const bool inside = handler == own || (drawn != nodes.end() ? drawn->rect.contains(point)
                                                                  : screenRect(handler->gameObject(), screenSize).contains(point));
      if (inside) return handler->object();
    }
    // Reached when the image has no usable button, or the point lies outside it. A button without
    // such an image does not block, so the search goes on below.
    if (blocks) return {};
  }
  return {};
}

bool UiPointer::tap(const World& world, Vec2 point, Vec2 screenSize) {
  GameObject* hit = hitTest(world, point, screenSize).get();
  Button* button = hit ? enabledButton(*hit) : nullptr;
  if (!button) return false;
  std::string error;  // a failing binding has logged itself
  return button->press(error);
}

}  // namespace cb
