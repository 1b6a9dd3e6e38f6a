#pragma once
// Inside a NavMesh: Detour's tiled mesh and one query object. Only engine/navigation
// includes this (and so Detour's headers).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <mutex>

#include "engine/navigation/nav_mesh.h"

namespace cb {

struct NavMesh::Impl {
  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  std::size_t polygons = 0;
  std::mutex queryMutex;  // a query object keeps search state between calls
};

// Friend access for the crowd, which steers over the same Detour mesh.
struct NavMeshAccess {
  static std::shared_ptr<NavMesh> makeEmpty(const NavMeshSettings& settings);
  static NavMesh::Impl* impl(const NavMesh& mesh) { return mesh.impl_.get(); }
  // Detour's crowd takes a non-const mesh but only reads it.
  static dtNavMesh* detourMesh(const NavMesh& mesh) { return mesh.impl_ ? mesh.impl_->mesh : nullptr; }
};

// The polygon flag every walkable polygon carries (Detour's default filter needs one).
inline constexpr unsigned short kWalkableFlag = 1;

inline void toDetour(const Vec3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vec3 fromDetour(const float* v) { return Vec3(v[0], v[1], v[2]); }

}  // namespace cb
