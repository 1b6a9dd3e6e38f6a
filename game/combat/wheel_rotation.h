#pragma once
// Spins a car's wheel about its own x axis by the same angle every frame: speed (the frame
// time when the wheel was made) times 500 degrees, whatever the frame time since. It turns
// on in the pause screen too; only a time scale of exactly 0.000001 holds it.
#include "engine/core/component.h"

namespace cb {

class WheelRotation : public ComponentOf<WheelRotation> {
 public:
  static constexpr const char* kTypeName = "WheelRotation";

  static constexpr float kDegreesPerSpeed = 500.0f;
  static constexpr double kHeldTimeScale = 0.000001;

  float speed = 0.0f;

  void awake() override;
  void update() override;

  static void describe(TypeBuilder<WheelRotation>& t);
};

}  // namespace cb
