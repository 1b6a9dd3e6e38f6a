#pragma once
// A character that walks the navigation mesh: give it a destination and the engine's
// navigation world steers it there around walls and other agents, turning it to face
// where it goes. It joins the crowd when enabled and leaves it when disabled or destroyed.
//
// Moving the object's transform from game code between frames counts as a warp.
#include "engine/core/component.h"
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/navigation/navigation_world.h"

namespace cb {

class NavMeshAgent : public ComponentOf<NavMeshAgent> {
 public:
  static constexpr const char* kTypeName = "NavMeshAgent";
  static void describe(TypeBuilder<NavMeshAgent>& b);

  float speed = 3.5f;             // metres per second at most
  float angularSpeed = 120.0f;    // degrees per second the facing turns at most
  float acceleration = 8.0f;      // metres per second squared, also when slowing down
  float stoppingDistance = 0.0f;  // arrival is this close to the destination
  float radius = 0.5f;            // for keeping apart from other agents (at most 2 m)
  float height = 2.0f;

  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Heads for the point of the mesh nearest `target`; false (and no change) when the agent
  // or the target is off the mesh or there is no mesh.
  bool SetDestination(Vec3 target);
  // Where it is heading (on the mesh); its own position when it has no destination.
  Vec3 destination() const;
  void Stop();    // slows to a halt; the destination is kept
  void Resume();  // heads for the destination again
  bool isStopped() const { return stopped_; }
  // Left to walk: along the path while one is planned, else straight; 0 with no destination.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  Vec3 velocity() const;
  // Puts the agent at the mesh point nearest `position`, dropping its destination.
  bool Warp(Vec3 position);
  // Whether the crowd is steering it (it stood close enough to a mesh to be placed).
  bool isOnNavMesh() const;
  // Its own steering set aside (a hit-stop, a knock-back): from the next crowd step it moves
  // at the flat `velocity` over the mesh, walls and edges stopping it as they stop a walk,
  // and does not turn; zero stands it still. Its destination and plan are kept for after.
  void impel(Vec3 velocity);
  // Back to its own steering, from a standstill.
  void endImpel();
  bool impelled() const { return impel_.has_value(); }

 private:
  friend class NavigationWorld;
  friend NavigationWorld::Impl;

  // Crowd membership is per instance: a copy starts outside any crowd.
  struct Link {
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    std::weak_ptr<NavigationWorld> world;
    int slot = -1;
  };

  std::shared_ptr<NavigationWorld> joinedWorld() const;
  void joinCrowd();
  void leaveCrowd();
  // Called by the world after each step.
  void noteArrived() { arrived_ = true; }

  Link link_;
  std::optional<Vec3> destination_;
  std::optional<Vec3> impel_;
  bool settle_ = false;  // the crowd drops the impelled velocity at its next step
  bool stopped_ = false;
  bool arrived_ = false;
};

}  // namespace cb
