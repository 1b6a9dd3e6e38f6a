/*
 * Builds a navigation mesh from ground and boxes and answers questions about it: the nearest
 * point, whether a point is on it, a path, and how far a straight walk gets. A failed build still
 * returns an object, only without its Impl, and the queries then give their empty answers. Each
 * point query locks the mesh's one Detour query object, finds the polygon near its starting point
 * and works on from there.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/navigation/internal/nav_mesh_impl.h"
#include "engine/navigation/internal/recast_build.h"

namespace cb {
namespace {

// Sizes the stack arrays below. A route through more polygons comes back cut short and is treated
// as a partial path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxNodes = 4096;

}  // namespace

NavMesh::NavMesh(const NavMeshSettings& settings) : settings_(settings) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMeshAccess::makeEmpty(const NavMeshSettings& settings) {
  return std::shared_ptr<NavMesh>(new NavMesh(settings));
}

std::shared_ptr<const NavMesh> NavMesh::buildUncached(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  std::shared_ptr<NavMesh> out = NavMeshAccess::makeEmpty(settings);
  const auto began = std::chrono::steady_clock::now();
  RecastBuildResult built = buildDetourMesh(geometry, settings);
  if (!built.mesh) {
    Log::error("navigation mesh: nothing built, " + built.problem + "; agents will not move");
    return out;
  }
  auto impl = std::make_unique<Impl>();
  // Impl owns the mesh from here on, so the early return below frees it.
  impl->mesh = built.mesh;
  impl->polygons = built.polygons;
  impl->query = dtAllocNavMeshQuery();
  impl->filter.setIncludeFlags(kWalkableFlag);
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kMaxNodes))) {
    Log::error("navigation mesh: nothing built, Detour could not make a query; agents will not move");
    return out;
  }
  // Set only once the query works: a non-null impl_ means that both mesh and query are ready,
  // which is all the methods below check.
  out->impl_ = std::move(impl);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  Log::debug("navigation mesh: " + std::to_string(built.polygons) + " polygons in " + std::to_string(ms) + " ms");
  return out;
}

bool NavMesh::empty() const { return !impl_; }
std::size_t NavMesh::polygonCount() const { return impl_ ? impl_->polygons : 0; }

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& point, const Vec3& halfExtents) const {
  if (!impl_) return std::nullopt;
  float center[3], extents[3], nearest[3];
  toDetour(point, center);
  // A negative half extent would turn the search box inside out.
  toDetour(glm::abs(halfExtents), extents);
  dtPolyRef ref = 0;
  std::lock_guard lock(impl_->queryMutex);
  // Detour leaves the point untouched when it finds nothing; only the reference says so.
  const dtStatus status = impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, nearest);
  if (dtStatusFailed(status) || ref == 0) return std::nullopt;
  return fromDetour(nearest);
}

bool NavMesh::isOnMesh(const Vec3& point) const {
  if (!impl_) return false;
  // The height a point may be off the ground: with a climb of 0.4 and a cell height of 0.2, 0.3
  // above still counts and 0.5 does not.
  const float step = std::max(settings_.agentClimb, settings_.cellHeight);
  float center[3], nearest[3];
  const float extents[3] = {settings_.cellSize, step, settings_.cellSize};
  toDetour(point, center);
  dtPolyRef ref = 0;
  bool over = false;
  std::lock_guard lock(impl_->queryMutex);
  const dtStatus status = impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, nearest, &over);
  if (dtStatusFailed(status) || ref == 0) return false;
  // A point right on the mesh's outline counts as on it.
  if (!over && glm::length(Vec2(nearest[0] - point.x, nearest[2] - point.z)) > 0.01f) return false;
  return std::abs(nearest[1] - point.y) <= step;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line through it to get the corners. The path starts at the snapped point, not at "from" itself,
// and is empty when either end has no polygon within kDefaultExtents or a step fails.
std::vector<Vec3> NavMesh::findPath(const Vec3& from, const Vec3& to) const {
  std::vector<Vec3> out;
  if (!impl_) return out;
  float start[3], end[3], extents[3];
  toDetour(from, start);
  toDetour(to, end);
  toDetour(kDefaultExtents, extents);
  float startOnMesh[3], endOnMesh[3];
  dtPolyRef startRef = 0, endRef = 0;
  std::lock_guard lock(impl_->queryMutex);
  dtNavMeshQuery& q = *impl_->query;
  if (dtStatusFailed(q.findNearestPoly(start, extents, &impl_->filter, &startRef, startOnMesh)) || startRef == 0) return out;
  if (dtStatusFailed(q.findNearestPoly(end, extents, &impl_->filter, &endRef, endOnMesh)) || endRef == 0) return out;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, startOnMesh, endOnMesh, &impl_->filter, polys, &polyCount, kMaxPathPolys)) ||
      polyCount == 0) {
    return out;
  }
  // A partial path stops short of the goal: aim its last leg at the closest point it reached.
  if (polys[polyCount - 1] != endRef) {
    float closest[3];
    if (dtStatusFailed(q.closestPointOnPoly(polys[polyCount - 1], endOnMesh, closest, nullptr))) return out;
    dtVcopy(endOnMesh, closest);
  }
  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  if (dtStatusFailed(q.findStraightPath(startOnMesh, endOnMesh, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                        kMaxPathPolys))) {
    return out;
  }
  out.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) out.push_back(fromDetour(corners + 3 * i));
  return out;
}

// Walks straight over the mesh towards "to". The result has started false when there is no mesh
// under "from", blocked true when an edge stops the walk, and otherwise "to" itself as its point.
NavMeshRaycast NavMesh::raycast(const Vec3& from, const Vec3& to) const {
  NavMeshRaycast out;
  if (!impl_) return out;
  float start[3], end[3], extents[3], onMesh[3];
  toDetour(from, start);
  toDetour(to, end);
  const float step = std::max(settings_.agentClimb, settings_.cellHeight);
  extents[0] = settings_.cellSize;
  extents[1] = step;
  extents[2] = settings_.cellSize;
  dtPolyRef startRef = 0;
  bool over = false;
  std::lock_guard lock(impl_->queryMutex);
  dtNavMeshQuery& q = *impl_->query;
  // Stricter than findPath: the start must lie over the polygon, not just near it, or the walk
  // would begin somewhere other than asked.
  if (dtStatusFailed(q.findNearestPoly(start, extents, &impl_->filter, &startRef, onMesh, &over)) || startRef == 0 || !over) {
    return out;
  }
  out.started = true;
  float t = 0.0f, normal[3];
  dtPolyRef visited[kMaxPathPolys];
  int visitedCount = 0;
  if (dtStatusFailed(q.raycast(startRef, onMesh, end, &impl_->filter, &t, normal, visited, &visitedCount, kMaxPathPolys))) {
    out.started = false;
    return out;
  }
  // Detour reports "never hit" as a huge t.
  if (t >= 1.0f) {
    out.point = to;
    return out;
  }
  out.blocked = true;
  // t is a fraction of the way from the snapped start, so the point is measured from there: from x
  // = 0 to x = 8, a t of 0.25 stops at x = 2.
  out.point = fromDetour(onMesh) + (to - fromDetour(onMesh)) * t;
  // The height so far lies on the line to "to", which may leave the ground. The last polygon
  // reached gives the real one; if it cannot, the line's height stays.
  if (visitedCount > 0) {
    float hit[3], h = out.point.y;
    toDetour(out.point, hit);
    if (dtStatusSucceed(q.getPolyHeight(visited[visitedCount - 1], hit, &h))) out.point.y = h;
  }
  return out;
}

}  // namespace cb
