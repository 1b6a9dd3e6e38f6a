/*
 * Sweeps a small ball from one point towards another and returns the free distance, restarting
 * just beyond any hit whose tag lets it through. A separate health check tells whether a fighter
 * still stands.
 */
#include "app/camera_clearance.h"

#include <initializer_list>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/combat/health_controller.h"

namespace cb {
namespace {

constexpr float kBallRadius = 0.3f;
constexpr int kMostPassedThrough = 3;

bool passedThrough(const GameObject& o) {
  for (const char* tag : {"Car", "Wreck", "LiftCar", "Player", "Enemy"}) {
    if (o.compareTag(tag)) return true;
  }
  return false;
}

}  // namespace

float cameraClearance(World& world, const Vec3& from, const Vec3& to) {
  const Vec3 way = to - from;
  const float full = glm::length(way);
  PhysicsWorld* physics = PhysicsWorld::existing(world);
  // Written as a negation so a NaN length also returns here, before the division below.
  if (!physics || !(full > 1e-3f)) return full;
  const Vec3 dir = way / full;
  CapsuleShape ball;
  ball.radius = kBallRadius;
  ball.height = 2.0f * kBallRadius;
  const Vec3 toFeet(0.0f, -kBallRadius, 0.0f);  // a ball's "feet" are its bottom
  float travelled = 0.0f;
  ObjectId ignore{};
  for (int i = 0; i <= kMostPassedThrough; ++i) {
    const auto hit = physics->sweepCapsule(ball, from + dir * travelled + toFeet, dir * (full - travelled), ignore);
    if (!hit) return full;
    // Each hit distance counts from its own sweep's start: a car at 2.0 restarts the sweep at
    // 2.01, and a wall 1.5 further on gives 3.51.
    const float at = travelled + hit->distance;
    const GameObject* o = hit->collider ? &hit->collider->gameObject() : nullptr;
    if (!o || !passedThrough(*o)) return at;
    ignore = o->id();
    travelled = at + 0.01f;
    if (travelled >= full) return full;
  }
  return travelled;
}

bool fighterStanding(const GameObject& fighter) {
  const HealthController* health = fighter.getComponent<HealthController>();
  // A fighter without a HealthController counts as standing.
  return !health || (!health->isDead && health->power > 0.0f);
}

}  // namespace cb
