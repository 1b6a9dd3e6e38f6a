/*
 * Runs the lift from button to throw. Each frame drops the lost cars and shows the button by the
 * same monster and reach tests that a press repeats. A press hangs the nearest car on the hands
 * and starts a sequence that releases it after the hold. The CarLift on the same object is the
 * shared state: its carToBeLifted is set from press to throw, and meanwhile no second lift can
 * start.
 */
#include "game/combat/car_lifter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/car_lift.h"
#include "game/combat/throwing_car_module.h"
#include "game/gameplay/gameplay_handler.h"

namespace cb {

// Null unless the monster is active, not about to be destroyed and the director's isActive is off,
// so callers test the pointer alone.
GameObject* CarLifter::monsterInPlay() const {
  const GameplayHandler* d = director.get();
  if (!d || d->isActive) return nullptr;
  GameObject* monster = d->MonsterPlayer.get();
  return monster && monster->activeInHierarchy() && !monster->isDestroyPending() ? monster : nullptr;
}

GameObject* CarLifter::carInReach(const GameObject& monster) const {
  GameObject* best = nullptr;
  // Starting at the reach makes it the limit as well: a car at exactly 6 m still counts.
  float bestDistance = kReach;
  for (ThrowingCarModule* car : gameObject().world().findComponents<ThrowingCarModule>()) {
    if (car->thisCarIsThrown) continue;
    GameObject& o = car->gameObject();
    if (o.transform().parent()) continue;  // already in someone's hands
    Vec3 d = o.transform().position() - monster.transform().position();
    // Height is left out: a car 3 m east and 4 m north is 5 m away, however high the monster
    // stands.
    d.y = 0.0f;
    const float distance = std::sqrt(glm::dot(d, d));
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = &o;
    }
  }
  return best;
}

void CarLifter::dropLostCars() {
  World& world = gameObject().world();
  std::erase_if(thrown_, [&](const Thrown& t) {
    GameObject* car = t.car.get();
    if (!car) return true;
    const Vec3 d = car->transform().position() - t.from;
    // A position that is not a finite number fails here and counts as lost; a plain distance test
    // could miss it.
    if (std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z) && glm::dot(d, d) < kLostDistance * kLostDistance) {
      return false;
    }
    world.destroy(t.car);
    return true;
  });
}

void CarLifter::update() {
  dropLostCars();
  auto* lift = gameObject().getComponent<CarLift>();
  const bool holding = lift && lift->carToBeLifted.get();
  GameObject* monster = monsterInPlay();
  show(LiftButton, monster && !holding && carInReach(*monster));
}

void CarLifter::OnLiftPressed() {
  auto* lift = gameObject().getComponent<CarLift>();
  if (!lift || lift->carToBeLifted.get()) return;
  GameObject* monster = monsterInPlay();
  if (!monster) return;
  GameObject* car = carInReach(*monster);
  if (!car) return;
  GameObject* hands = lift->liftCarParent.get();
  // The hands are checked before anything changes, so a refused press leaves the car as it was.
  if (!hands || !hands->activeInHierarchy()) return;
  lift->carToBeLifted = car->ref();
  lift->carTransform = car->ref();
  // Kinematic while held, so that physics does not pull the car out of the hands.
  if (auto* body = car->getComponent<Rigidbody>()) body->isKinematic = true;
  car->transform().setParent(hands->ref(), false);
  car->transform().localPosition = Vec3(0.0f);
  car->transform().localRotation = kIdentityRotation;
  startSequence(throwAfterHold(car->ref()));
}

Sequence CarLifter::throwAfterHold(ObjectRef carRef) {
  co_await wait(kHoldSeconds);
  auto* lift = gameObject().getComponent<CarLift>();
  // Freed before the car is looked up, so the lift is open again even if the car vanished during
  // the hold.
  if (lift) lift->carToBeLifted.reset();
  GameObject* car = carRef.get();
  if (!car) co_return;
  GameObject* monster = monsterInPlay();
  // A monster that left play during the hold gives no direction; the car then flies along its own.
  const Vec3 forward = monster ? monster->transform().forward() : car->transform().forward();
  car->transform().setParent({}, true);
  if (auto* body = car->getComponent<Rigidbody>()) {
    body->isKinematic = false;
    // Facing (0, 0, 1) gives a velocity of (0, 5, 16).
    body->setVelocity(Vec3(forward.x, 0.0f, forward.z) * kThrowSpeed + Vec3(0.0f, kThrowLift, 0.0f));
  }
  // From here carInReach passes this car over.
  if (auto* module = car->getComponent<ThrowingCarModule>()) module->thisCarIsThrown = true;
  thrown_.push_back({carRef, car->transform().position()});
}

void CarLifter::describe(TypeBuilder<CarLifter>& t) {
  t.op("OnLiftPressed", &CarLifter::OnLiftPressed)
      .field("director", &CarLifter::director)
      .field("LiftButton", &CarLifter::LiftButton);
}

}  // namespace cb
