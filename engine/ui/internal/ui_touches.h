#pragma once
// Fingers on one engine's interface, several at once, each by its own id (the mouse is one more).
// A finger that comes down on an on-screen stick or an on-screen button keeps it until it
// lifts, wherever it slides; anywhere else it taps (UiPointer) as it comes down. Points
// are screen pixels with the origin at the bottom-left.
#include <cstdint>

#include "engine/input/interface_target.h"
#include "engine/ui/ui_math.h"

namespace cb {

class World;

class UiTouches {
 public:
  static constexpr std::int64_t kMouse = InterfaceTarget::kMouse;

  // True if the finger took a control or pressed a button.
  static bool down(const World& world, std::int64_t finger, Vec2 point, Vec2 screenSize);
  static void move(const World& world, std::int64_t finger, Vec2 point, Vec2 screenSize);
  static void up(const World& world, std::int64_t finger);
  // Lets every finger go (a window that loses focus, a scene change).
  static void releaseAll(const World& world);
  static int heldCount(const World& world);
};

}  // namespace cb
