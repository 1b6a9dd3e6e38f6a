/*
 * Sends a navigation agent round a closed loop of waypoints. start collects the route's children
 * and creates a reference point parented to the vehicle; update aims the agent at that point,
 * moves the point onto the current waypoint and steps the index once the vehicle is near enough.
 * Whether new destinations are given depends on trafficCanMove, which lives in the game state and
 * not in this component.
 */
#include "game/combat/navmesh_movement_traffic.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/saved_state/game_state.h"

namespace cb {


namespace {

Vec3 positionOf(ObjectRef ref, const Vec3& fallback) {
  GameObject* o = ref.get();
  return o ? o->transform().position() : fallback;
}

}  // namespace

void NavMeshMovementTraffic::start() {
  if (GameObject* route = MovingPoints.get()) {
    // The route's children replace whatever list the field held; without a route object that list
    // is kept.
    targertArray.clear();
    for (ObjectId child : route->transform().children()) targertArray.push_back(ObjectRef(child));
  }
  GameObject& point = world().createObject(kReferencePointName);
  point.transform().setParent(object(), true);
  agentDestination = transform().find(kReferencePointName);
  agent = gameObject().getComponent<NavMeshAgent>();
  if (NavMeshAgent* a = agent.get()) a->SetDestination(positionOf(agentDestination, Vec3(0.0f)));
  gameState(*this).trafficCanMove = true;
  pointCount = 0;
}

void NavMeshMovementTraffic::update() {
  // An empty list ends here too, since index 0 is not below size 0.
  if (pointCount < 0 || static_cast<std::size_t>(pointCount) >= targertArray.size()) return;
  destination = targertArray[static_cast<std::size_t>(pointCount)];
  GameObject* waypoint = destination.get();
  if (!waypoint) return;
  if (gameState(*this).trafficCanMove) {
    // The point is read before it is moved, so the agent heads for where the last update put it,
    // shifted by the vehicle's own movement since, as the point is its child.
    if (NavMeshAgent* a = agent.get()) a->SetDestination(positionOf(agentDestination, transform().position()));
    if (GameObject* reference = agentDestination.get()) reference->transform().setPosition(waypoint->transform().position());
  }
  distance = glm::length(transform().position() - waypoint->transform().position());
  const int count = static_cast<int>(targertArray.size());
  // With four waypoints, reaching index 3 makes the count 4, and the next line wraps it to 0. This
  // runs while traffic is paused as well, so a vehicle already within range still steps on.
  if (distance < targetSwitchDistance && pointCount != count) ++pointCount;
  if (pointCount >= count) pointCount = 0;
}

// Stops this vehicle's agent only, but the flag is shared: other vehicles reading the same game
// state stop refreshing their destinations until ResumeMovement sets it again.
void NavMeshMovementTraffic::PauseMovement() {
  if (NavMeshAgent* a = agent.get()) a->Stop();
  gameState(*this).trafficCanMove = false;
}

void NavMeshMovementTraffic::ResumeMovement() {
  if (NavMeshAgent* a = agent.get()) a->Resume();
  gameState(*this).trafficCanMove = true;
}

void NavMeshMovementTraffic::describe(TypeBuilder<NavMeshMovementTraffic>& t) {
  t.op("PauseMovement", &NavMeshMovementTraffic::PauseMovement)
      .op("ResumeMovement", &NavMeshMovementTraffic::ResumeMovement)
      .field("agent", &NavMeshMovementTraffic::agent)
      .field("destination", &NavMeshMovementTraffic::destination)
      .field("MovingPoints", &NavMeshMovementTraffic::MovingPoints)
      .field("pointCount", &NavMeshMovementTraffic::pointCount)
      .field("distance", &NavMeshMovementTraffic::distance)
      .field("targertArray", &NavMeshMovementTraffic::targertArray)
      .getter("canMove", [](const Component& c) { return gameState(c).trafficCanMove; })
      .field("agentDestination", &NavMeshMovementTraffic::agentDestination)
      .field("targetSwitchDistance", &NavMeshMovementTraffic::targetSwitchDistance)
      .field("wreck", &NavMeshMovementTraffic::wreck);
}

}  // namespace cb
