#pragma once
// A traffic car: it drives a closed loop of waypoints (the children of MovingPoints, in
// order) on the navigation mesh, steered one frame behind through a reference point it
// carries. Pausing any car stops every car from taking new destinations. A striking
// collider that touches the car leaves `wreck` in its place (WeaponDamage).
#include <vector>

#include "engine/core/component.h"

namespace cb {

class NavMeshAgent;

class NavMeshMovementTraffic : public ComponentOf<NavMeshMovementTraffic> {
 public:
  static constexpr const char* kTypeName = "NavMeshMovementTraffic";
  static constexpr const char* kReferencePointName = "ReferenceMovingPoint";

  Ref<NavMeshAgent> agent;
  ObjectRef destination;  // the waypoint the car heads for
  ObjectRef MovingPoints;  // the route: its children are the waypoints
  int pointCount = 0;
  float distance = 0.0f;  // to the current waypoint, as last measured
  std::vector<ObjectRef> targertArray;
  ObjectRef agentDestination;
  float targetSwitchDistance = 5.0f;
  ObjectRef wreck;  // the template left where the car is destroyed

  void start() override;
  void update() override;

  void PauseMovement();
  void ResumeMovement();

  static void describe(TypeBuilder<NavMeshMovementTraffic>& t);
};

}  // namespace cb
