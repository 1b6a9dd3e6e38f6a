/*
 * Turns a finger's position into two input axes and moves the knob to match. hold() is called with
 * each new point and recomputes everything from it; release() puts the axes and knob back to zero.
 */
#include "engine/ui/on_screen_stick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace cb {

void OnScreenStick::hold(Vec2 screenPoint, Vec2 centre, float scale) {
  held_ = true;
  // Radius is in canvas units and the points in pixels: radius 100 at scale 2 reaches 200 pixels,
  // so a finger 300 to the right gives 1.5, cut to 1 below.
  const float reach = radius * (scale > 0.0f ? scale : 1.0f);
  Vec2 v = reach > 0.0f ? (screenPoint - centre) / reach : Vec2(0.0f);
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = Vec2(0.0f);
  const float len = glm::length(v);
  if (len > 1.0f) v /= len;
  if (len < deadZone) v = Vec2(0.0f);
  value_ = v;
  Input::of(engine()).setAxis(horizontalAxis, v.x);
  Input::of(engine()).setAxis(verticalAxis, v.y);
  // The knob moves in canvas units, hence radius and not reach.
  if (GameObject* k = knob.get()) {
    if (auto* rt = k->getComponent<RectTransform>()) rt->anchoredPosition = v * radius;
  }
}

void OnScreenStick::release() {
  if (!held_) return;
  held_ = false;
  value_ = Vec2(0.0f);
  Input::of(engine()).setAxis(horizontalAxis, 0.0f);
  Input::of(engine()).setAxis(verticalAxis, 0.0f);
  if (GameObject* k = knob.get()) {
    if (auto* rt = k->getComponent<RectTransform>()) rt->anchoredPosition = Vec2(0.0f);
  }
}

void OnScreenStick::describe(TypeBuilder<OnScreenStick>& t) {
  t.field("horizontalAxis", &OnScreenStick::horizontalAxis)
      .field("verticalAxis", &OnScreenStick::verticalAxis)
      .field("radius", &OnScreenStick::radius)
      .getter("held", [](const OnScreenStick& s) { return s.held(); })
      .getter("x", [](const OnScreenStick& s) { return s.value().x; })
      .getter("y", [](const OnScreenStick& s) { return s.value().y; });
}

}  // namespace cb
