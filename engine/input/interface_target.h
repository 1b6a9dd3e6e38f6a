#pragma once
// Where a device's pointer, fingers and focus keys go: the game's interface. Input owns
// this shape and the interface module answers it, so input never needs the interface's
// headers. Points are interface pixels with the origin at the bottom-left.
#include <cstdint>

#include "engine/core/math.h"

namespace cb {

enum class FocusMove { Up, Down, Left, Right };

class InterfaceTarget {
 public:
  static constexpr std::int64_t kMouse = -1;  // the mouse is one more finger

  virtual ~InterfaceTarget() = default;
  virtual void fingerDown(std::int64_t finger, Vec2 point, Vec2 screenSize) const = 0;
  virtual void fingerMove(std::int64_t finger, Vec2 point, Vec2 screenSize) const = 0;
  virtual void fingerUp(std::int64_t finger) const = 0;
  // Every finger lets go (the window lost the focus).
  virtual void releaseFingers() const = 0;
  virtual void moveFocus(FocusMove direction, Vec2 screenSize) const = 0;
  virtual void pressFocused(Vec2 screenSize) const = 0;
};

// A point measured from the window's top-left, in interface pixels, as the interface counts it.
inline Vec2 fromWindowTop(Vec2 windowPoint, Vec2 screenSize) { return {windowPoint.x, screenSize.y - windowPoint.y}; }

}  // namespace cb
