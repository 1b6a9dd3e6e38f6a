#pragma once
// How the monster lifts and throws a parked car, which is the scene's part of the set-piece:
// the lift button shows while the monster stands within reach of a throwable car; pressed,
// it raises the nearest over the monster's head and, a moment later, throws it forward as
// a rigid body. The car is marked thrown as it leaves the hands.
#include "engine/core/component.h"

namespace cb {

class CarLift;
class GameplayHandler;

class CarLifter : public ComponentOf<CarLifter> {
 public:
  static constexpr const char* kTypeName = "CarLifter";
  static constexpr float kReach = 6.0f;         // metres from the monster to a car it can lift
  static constexpr double kHoldSeconds = 0.6;   // overhead before the throw
  static constexpr float kThrowSpeed = 16.0f;   // forward, metres per second
  static constexpr float kThrowLift = 5.0f;     // upward

  Ref<GameplayHandler> director;
  ObjectRef LiftButton;  // shown while there is a car to lift

  void OnLiftPressed();
  void update() override;

  static void describe(TypeBuilder<CarLifter>& t);

 private:
  GameObject* monsterInPlay() const;
  GameObject* carInReach(const GameObject& monster) const;
  Sequence throwAfterHold(ObjectRef car);
};

}  // namespace cb
