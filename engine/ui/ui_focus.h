#pragma once
// The keyboard and controller focus of one engine: one button of a navigable canvas that arrow keys, the
// d-pad and the stick move between, and Enter or the controller's A presses. A button can
// take the focus only where a tap on its centre would press it, so buttons hidden under an
// open panel are skipped and a dialogue keeps the focus to itself.
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/interface_target.h"
#include "engine/ui/ui_math.h"

namespace cb {

class World;

class UiFocus {
 public:
  // The focused button's object. While nothing holds the focus, or what held it can no
  // longer take it (hidden, disabled, covered, gone), the focus rests on a button marked
  // firstFocus that can take it; empty when there is none.
  static ObjectRef focused(const World& world, Vec2 screenSize);
  // From the focused button, the nearest button that way; with nothing focused, the first
  // move puts the focus on the top-left button. False when there is nothing to focus.
  static bool move(const World& world, Vec2 screenSize, FocusMove direction);
  // Presses the focused button. False when nothing is focused or the press failed.
  static bool submit(const World& world, Vec2 screenSize);
  // The buttons that could take the focus now, in drawing order.
  static std::vector<ObjectRef> candidates(const World& world, Vec2 screenSize);

  static void clear(const World& world);
};

}  // namespace cb
