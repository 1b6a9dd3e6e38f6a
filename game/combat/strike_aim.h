#pragma once
// Forgiving aim for the hero's blows: when a punch, kick or the special starts, the hero
// turns quickly (but visibly, not in one frame) towards the nearest standing enemy inside
// a cone ahead of him and within a short reach, and keeps turning to it until the swing
// is over. With nobody there the blow goes where he faces. The turn runs after the motor's
// own each physics step, so a stick held another way does not pull the blow off target.
#include <string>

#include "engine/core/component.h"

namespace cb {

class StrikeAim : public ComponentOf<StrikeAim> {
 public:
  static constexpr const char* kTypeName = "StrikeAim";

  float coneDegrees = 60.0f;          // either side of the facing
  float reach = 2.5f;                 // metres, on the ground
  float turnDegreesPerSecond = 900.0f;
  std::string enemyTag = "Enemy";

  // The enemy the current swing turns towards, if any.
  ObjectRef target() const { return target_; }

  void fixedUpdate() override;

  static void describe(TypeBuilder<StrikeAim>& t);

 private:
  ObjectRef pickTarget() const;

  ObjectRef target_;
  std::string lastState_;
  float lastTime_ = 0.0f;
};

}  // namespace cb
