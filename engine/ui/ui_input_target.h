#pragma once
// The interface of one world as the target of a device's pointer, fingers and focus keys.
#include "engine/input/interface_target.h"

namespace cb {

class World;

class UiInputTarget final : public InterfaceTarget {
 public:
  explicit UiInputTarget(const World& world) : world_(world) {}
  void fingerDown(std::int64_t finger, Vec2 point, Vec2 screenSize) const override;
  void fingerMove(std::int64_t finger, Vec2 point, Vec2 screenSize) const override;
  void fingerUp(std::int64_t finger) const override;
  void releaseFingers() const override;
  void moveFocus(FocusMove direction, Vec2 screenSize) const override;
  void pressFocused(Vec2 screenSize) const override;

 private:
  const World& world_;
};

}  // namespace cb
