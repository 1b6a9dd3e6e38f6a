#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace cb {
namespace {

// The gameplay scene is loaded again for every level, always over the same city: keeping
// the last few meshes makes every load after the first free. A mesh is tens of kilobytes.
constexpr std::size_t kCacheCapacity = 8;

struct CacheEntry {
  std::uint64_t hash;
  NavMeshGeometry geometry;  // compared in full: a hash match alone is not proof
  NavMeshSettings settings;
  std::shared_ptr<const NavMesh> mesh;
};

struct Cache {
  std::mutex mutex;
  std::vector<CacheEntry> entries;  // most recently used last
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::shared_ptr<const NavMesh> NavMesh::build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  const std::uint64_t hash = navMeshKeyHash(geometry, settings);
  Cache& c = cache();
  {
    std::lock_guard lock(c.mutex);
    auto it = std::find_if(c.entries.begin(), c.entries.end(), [&](const CacheEntry& e) {
      return e.hash == hash && e.settings == settings && e.geometry == geometry;
    });
    if (it != c.entries.end()) {
      std::rotate(it, it + 1, c.entries.end());
      return c.entries.back().mesh;
    }
  }
  // Built outside the lock so other meshes can be fetched meanwhile; if two threads build
  // the same mesh at once, the first one stored wins and both get it.
  std::shared_ptr<const NavMesh> built = buildUncached(geometry, settings);
  std::lock_guard lock(c.mutex);
  auto it = std::find_if(c.entries.begin(), c.entries.end(), [&](const CacheEntry& e) {
    return e.hash == hash && e.settings == settings && e.geometry == geometry;
  });
  if (it != c.entries.end()) return it->mesh;
  // An empty mesh is not kept: the next load logs the fault again rather than hiding it.
  if (built->empty()) return built;
  if (c.entries.size() >= kCacheCapacity) c.entries.erase(c.entries.begin());
  c.entries.push_back({hash, geometry, settings, built});
  return built;
}

void NavMesh::clearCache() {
  std::lock_guard lock(cache().mutex);
  cache().entries.clear();
}

std::size_t NavMesh::cachedCount() {
  std::lock_guard lock(cache().mutex);
  return cache().entries.size();
}

}  // namespace cb
