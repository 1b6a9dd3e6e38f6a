/*
 * Holds an agent's intent (destination, stopped, arrived, impelled velocity) while a
 * NavigationWorld, addressed through the slot in link_, does the moving. Enabling joins that
 * world's crowd; disabling or destroying leaves it. Outside a crowd joinedWorld gives null, so
 * orders fail or are only remembered. The world's step reads the tuning and impel_ directly, moves
 * the transform and reports back by setting arrived_.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_world.h"

namespace cb {

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& b) {
  b.field("speed", &NavMeshAgent::speed)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("radius", &NavMeshAgent::radius)
      .getter("isStopped", [](const NavMeshAgent& a) { return a.isStopped(); })
      .getter("hasPath", [](const NavMeshAgent& a) { return a.hasPath(); })
      .getter("remainingDistance", [](const NavMeshAgent& a) { return static_cast<double>(a.remainingDistance()); })
      .op("Stop", &NavMeshAgent::Stop)
      .op("Resume", &NavMeshAgent::Resume);
}

// Tuning is copied; the crowd slot, destination and state belong to the original.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : ComponentOf<NavMeshAgent>(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height) {}

NavMeshAgent::~NavMeshAgent() { leaveCrowd(); }

void NavMeshAgent::onEnable() { joinCrowd(); }
void NavMeshAgent::onDisable() { leaveCrowd(); }
void NavMeshAgent::onDestroy() { leaveCrowd(); }

// The link is weak, so a world that has already gone gives null here even while slot is still set.
std::shared_ptr<NavigationWorld> NavMeshAgent::joinedWorld() const {
  if (link_.slot < 0) return nullptr;
  return link_.world.lock();
}

void NavMeshAgent::joinCrowd() {
  if (link_.slot >= 0) return;
  // The navigation of the engine this object's world belongs to steers it.
  std::shared_ptr<NavigationWorld> world = NavigationWorld::sharedOf(engine());
  link_.world = world;
  // A slot is given even when no mesh is near enough to place the agent; moveTo tries the
  // placement again later.
  link_.slot = world->join(*this);
  // Whatever it was doing before it was disabled, it starts again from a standstill.
  if (destination_ && !stopped_ && !arrived_) world->moveTo(link_.slot, *destination_);
}

// Resetting the slot makes a repeated call harmless, as when disabling is followed by destruction.
void NavMeshAgent::leaveCrowd() {
  if (auto world = joinedWorld()) world->leave(link_.slot);
  link_.slot = -1;
  link_.world.reset();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  auto world = joinedWorld();
  if (!world) return false;
  const std::optional<Vec3> onMesh = world->moveTo(link_.slot, target);
  // Nothing has been written yet, so a refused target leaves the earlier destination and arrival
  // state as they were.
  if (!onMesh) return false;
  destination_ = *onMesh;
  arrived_ = false;
  // Planned but held: the agent sets off on Resume.
  if (stopped_) world->hold(link_.slot);
  // Already within its stopping distance it stays put: a chaser re-aimed every frame at
  // someone a step away would otherwise creep on into them.
  const Vec3 here = transform().position();
  // Height is ignored: with stoppingDistance 1.5, a target offset by 0.9 in x and 1.2 in z is 1.5
  // away and counts as arrived at once.
  if (!stopped_ && stoppingDistance > 0.0f && glm::length(Vec2(here.x - onMesh->x, here.z - onMesh->z)) <= stoppingDistance) {
    world->hold(link_.slot);
    arrived_ = true;
  }
  return true;
}

Vec3 NavMeshAgent::destination() const { return destination_ ? *destination_ : transform().position(); }

void NavMeshAgent::Stop() {
  stopped_ = true;
  if (auto world = joinedWorld()) world->hold(link_.slot);
}

void NavMeshAgent::Resume() {
  if (!stopped_) return;
  stopped_ = false;
  auto world = joinedWorld();
  // An agent that had already arrived is not sent off again.
  if (world && destination_ && !arrived_) world->moveTo(link_.slot, *destination_);
}

float NavMeshAgent::remainingDistance() const {
  if (!destination_) return 0.0f;
  auto world = joinedWorld();
  // Zero also means not placed, so it is no proof of arrival.
  if (!world || !world->placed(link_.slot)) return 0.0f;
  return world->distanceTo(link_.slot, *destination_);
}

bool NavMeshAgent::hasPath() const {
  if (!destination_) return false;
  // Arrival clears the crowd's move target, so pathPlanned would say false here.
  if (arrived_) return true;
  auto world = joinedWorld();
  return world && world->pathPlanned(link_.slot);
}

bool NavMeshAgent::pathPending() const {
  if (!destination_ || arrived_ || stopped_) return false;
  auto world = joinedWorld();
  return world && world->placed(link_.slot) && !world->pathPlanned(link_.slot);
}

Vec3 NavMeshAgent::velocity() const {
  auto world = joinedWorld();
  return world ? world->velocity(link_.slot) : Vec3(0.0f);
}

bool NavMeshAgent::Warp(Vec3 position) {
  auto world = joinedWorld();
  if (!world) return false;
  // The destination is dropped before the move is tried, so it is gone even if the warp returns
  // false.
  destination_.reset();
  arrived_ = false;
  return world->warp(link_.slot, position);
}

void NavMeshAgent::impel(Vec3 velocity) {
  velocity.y = 0.0f;
  // One NaN or infinite component turns the whole push into standing still, keeping bad numbers
  // out of the crowd.
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.z)) velocity = Vec3(0.0f);
  impel_ = velocity;
}

void NavMeshAgent::endImpel() {
  if (!impel_) return;
  impel_.reset();
  // The next crowd step zeroes the agent's velocity on seeing this; otherwise the push would carry
  // on into its own steering.
  settle_ = true;
}

bool NavMeshAgent::isOnNavMesh() const {
  auto world = joinedWorld();
  return world && world->placed(link_.slot);
}

}  // namespace cb
