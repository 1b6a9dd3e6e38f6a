#pragma once
// An immutable navigation mesh and the questions game code asks of it. Built once per
// distinct geometry and shared: reloading a scene with the same static world gets the
// same mesh back from a process-wide cache instead of building it again.
//
// Queries may be asked from any thread; they are serialised per mesh.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_geometry.h"

namespace cb {

struct NavMeshRaycast {
  bool started = false;  // false: `from` was not on the mesh, nothing else is meaningful
  bool blocked = false;  // the straight walk left the walkable area before reaching `to`
  Vec3 point{0.0f};      // where it stopped: the hit, or `to` when clear
};

class NavMesh {
 public:
  // How far from a point the mesh is searched when a query does not say (half sizes).
  static constexpr Vec3 kDefaultExtents{2.0f, 4.0f, 2.0f};

  // The mesh for this geometry and settings: from the cache when an equal pair was built
  // before, else built now and remembered. Bad input gives an empty mesh and a log line.
  static std::shared_ptr<const NavMesh> build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  // Always builds, leaving the cache alone (what the cache saves is measured against this).
  static std::shared_ptr<const NavMesh> buildUncached(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  static void clearCache();
  static std::size_t cachedCount();

  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh();

  bool empty() const;
  std::size_t polygonCount() const;
  const NavMeshSettings& settings() const { return settings_; }

  // The closest point of the mesh within `halfExtents` of `point`.
  std::optional<Vec3> nearestPoint(const Vec3& point, const Vec3& halfExtents = kDefaultExtents) const;
  // Whether `point` stands on walkable ground (over a polygon, within a step of its height).
  bool isOnMesh(const Vec3& point) const;
  // Corner points from `from` to `to`, both ends included, each end first moved onto the
  // mesh. Empty when either end is off the mesh. When `to` cannot be reached the path ends
  // at the reachable point closest to it.
  std::vector<Vec3> findPath(const Vec3& from, const Vec3& to) const;
  // Walks straight from `from` towards `to` along the mesh surface.
  NavMeshRaycast raycast(const Vec3& from, const Vec3& to) const;

  struct Impl;  // Detour's mesh and query; only engine/navigation sees inside

 private:
  explicit NavMesh(const NavMeshSettings& settings);
  friend struct NavMeshAccess;

  NavMeshSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
