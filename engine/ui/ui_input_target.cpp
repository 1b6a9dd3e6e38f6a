/*
 * Passes finger events to UiTouches and focus keys to UiFocus, all for the world given at
 * construction. It keeps only a reference, so that world must outlive it. Whether a touch, move or
 * press succeeded is not reported back.
 */
#include "engine/ui/ui_input_target.h"

#include "engine/ui/ui_focus.h"
#include "engine/ui/internal/ui_touches.h"

namespace cb {

void UiInputTarget::fingerDown(std::int64_t finger, Vec2 point, Vec2 screenSize) const {
  UiTouches::down(world_, finger, point, screenSize);
}
void UiInputTarget::fingerMove(std::int64_t finger, Vec2 point, Vec2 screenSize) const {
  UiTouches::move(world_, finger, point, screenSize);
}
void UiInputTarget::fingerUp(std::int64_t finger) const { UiTouches::up(world_, finger); }
void UiInputTarget::releaseFingers() const { UiTouches::releaseAll(world_); }
void UiInputTarget::moveFocus(FocusMove direction, Vec2 screenSize) const { UiFocus::move(world_, screenSize, direction); }
void UiInputTarget::pressFocused(Vec2 screenSize) const { UiFocus::submit(world_, screenSize); }

}  // namespace cb
