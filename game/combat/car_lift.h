#pragma once
// The lifting set-up of a level's throwable cars, as the scene holds it: the car being
// lifted, where it rides while lifted, and what it rides on. It does nothing by itself.
#include "engine/core/component.h"

namespace cb {

class GameSystem;

class CarLift : public ComponentOf<CarLift> {
 public:
  static constexpr const char* kTypeName = "CarLift";

  Ref<GameSystem> hud;  // the scene's level controller, found at creation
  ObjectRef carToBeLifted;
  ObjectRef carTransform;
  ObjectRef liftCarParent;

  void awake() override;

  static void describe(TypeBuilder<CarLift>& t);
};

}  // namespace cb
