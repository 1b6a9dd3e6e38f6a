#pragma once
// A car that can be lifted and thrown. The lift and the throw come with the scene; this
// reacts to the car being thrown: in the first frame it is, its killing collider comes on
// (once, for good), and from then on every "LiftCar" object in its volume takes 100 through
// its health controller (whose hit gate lets one blow a second through).
#include "engine/core/component.h"

namespace cb {

class CarLift;

class ThrowingCarModule : public ComponentOf<ThrowingCarModule> {
 public:
  static constexpr const char* kTypeName = "ThrowingCarModule";
  static constexpr const char* kTargetTag = "LiftCar";
  static constexpr float kDamage = 100.0f;

  ObjectRef enemyKiller;   // carries a box collider, off until the car is thrown
  Ref<CarLift> carLift;    // the scene's first, found at creation
  bool thisCarIsThrown = false;
  bool PlayOnce = false;

  void awake() override;
  void update() override;
  void onTriggerStay(Collider& other) override;

  static void describe(TypeBuilder<ThrowingCarModule>& t);
};

}  // namespace cb
