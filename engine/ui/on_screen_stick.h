#pragma once
// An on-screen stick: a finger (or the mouse) that comes down inside the widget's
// rectangle takes it, and how far the finger then is from the widget's centre, against
// `radius` (in canvas units), is written to two named input axes, each -1..1. Letting go
// sets both back to 0. Fingers reach it through UiTouches.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_math.h"

namespace cb {

class OnScreenStick : public ComponentOf<OnScreenStick> {
 public:
  static constexpr const char* kTypeName = "OnScreenStick";

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 110.0f;   // canvas units from the centre to full tilt
  float deadZone = 0.12f;  // of the radius; a resting thumb does not creep
  ObjectRef knob;          // moved with the finger, if set

  // Screen pixels (bottom-left origin). `scale` is the canvas' units to pixels.
  void hold(Vec2 screenPoint, Vec2 centre, float scale);
  void release();
  bool held() const { return held_; }
  Vec2 value() const { return value_; }

  // Hidden or gone under the thumb (the HUD closes, the scene changes): the axes go back to 0.
  void onDisable() override { release(); }
  void onDestroy() override { release(); }

  static void describe(TypeBuilder<OnScreenStick>& t);

 private:
  bool held_ = false;
  Vec2 value_{0.0f};
};

}  // namespace cb
