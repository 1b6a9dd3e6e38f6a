#pragma once
// How the monster lifts and throws a parked car, which is the scene's part of the set-piece:
// the lift button shows while the monster stands within reach of a throwable car; pressed,
// it raises the nearest over the monster's head and, a moment later, throws it forward as
// a rigid body. The car is marked thrown as it leaves the hands.
#include <vector>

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
  // A thrown car further than this from where it was thrown has left the city (a throw
  // from inside a wall can fling it): it is gone.
  static constexpr float kLostDistance = 250.0f;

  Ref<GameplayHandler> director;
  ObjectRef LiftButton;  // shown while there is a car to lift

  void OnLiftPressed();
  void update() override;

  static void describe(TypeBuilder<CarLifter>& t);

 private:
  GameObject* monsterInPlay() const;
  GameObject* carInReach(const GameObject& monster) const;
  Sequence throwAfterHold(ObjectRef car);
  void dropLostCars();
  struct Thrown {
    ObjectRef car;
    Vec3 from;
  };
  std::vector<Thrown> thrown_;
};

}  // namespace cb
