#pragma once
// The navigation of one engine: the current mesh and the crowd that steers every
// NavMeshAgent over it.
//
// One per engine, made on first use and owned by the engine's world, so it lives exactly
// as long as its engine; agents hold it weakly, so an agent outliving it simply stops.
// Each frame a hook moves the crowd once by the scaled frame time (time scale 0.001 all but freezes it), after late
// updates and any scene load, so the next frame's components see where agents went.
//
// A scene builder hands it the scene's mesh with setMesh; agents that joined before that
// are placed on the mesh when it arrives. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/math.h"

namespace cb {

class Engine;
class LogBook;
class NavMesh;
class NavMeshAgent;
class Time;

class NavigationWorld {
 public:
  static NavigationWorld& of(Engine& engine);

  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;
  ~NavigationWorld();

  // Replaces the mesh (null or empty: agents stay where they are). Joined agents are put
  // back on the new mesh where they stand and keep heading for their destinations.
  void setMesh(std::shared_ptr<const NavMesh> mesh);
  const std::shared_ptr<const NavMesh>& mesh() const;

  // Moves every agent by dt seconds of game time; the engine's hook calls it each frame.
  void update(double dt);

  std::size_t agentCount() const;        // agents joined, placed on the mesh or waiting
  std::size_t placedAgentCount() const;  // agents the crowd is steering
  std::size_t crowdCapacity() const;     // grows as agents join

  struct Impl;

 private:
  NavigationWorld(const Time* clock, LogBook* log);
  friend class NavMeshAgent;
  static std::shared_ptr<NavigationWorld> sharedOf(Engine& engine);

  // What an agent asks of its crowd slot; a bad slot is ignored (or answers "no").
  int join(NavMeshAgent& agent);
  void leave(int slot);
  bool warp(int slot, const Vec3& position);
  std::optional<Vec3> moveTo(int slot, const Vec3& destination);
  void hold(int slot);
  bool placed(int slot) const;
  Vec3 velocity(int slot) const;
  // Along the planned path when there is one, else straight.
  float distanceTo(int slot, const Vec3& destination) const;
  bool pathPlanned(int slot) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
