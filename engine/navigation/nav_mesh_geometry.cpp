/*
 * Folds the settings, ground and obstacles, in a fixed order, into one 64-bit key for finding an
 * already built mesh.
 */
#include "engine/navigation/nav_mesh_geometry.h"

#include <cstring>

namespace cb {
namespace {

// FNV-1a over the exact bits of every number; -0 and 0 count as the same.
struct Hasher {
  std::uint64_t h = 1469598103934665603ULL;
  void add(float f) {
    // Negative zero compares equal to zero but has other bits; rewriting it keeps equal geometries
    // on equal hashes.
    if (f == 0.0f) f = 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ULL;
    }
  }
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
};

}  // namespace

std::uint64_t navMeshKeyHash(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  Hasher h;
  h.add(settings.cellSize);
  h.add(settings.cellHeight);
  h.add(settings.agentRadius);
  h.add(settings.agentHeight);
  h.add(settings.agentClimb);
  h.add(geometry.groundMin);
  h.add(geometry.groundMax);
  // Box order counts too, matching the vector comparison in NavMeshGeometry.
  h.add(static_cast<float>(geometry.obstacles.size()));
  for (const NavMeshGeometry::Box& b : geometry.obstacles) {
    h.add(b.min);
    h.add(b.max);
  }
  return h.h;
}

}  // namespace cb
