#include "engine/navigation/internal/recast_build.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/navigation/internal/nav_mesh_impl.h"

namespace cb {
namespace {

// Tiles let the build use several cores; 256 cells is about 77 m at the default cell size.
constexpr int kTileCells = 256;
// Cells around each tile that are built but not kept, so tiles meet edge to edge.
constexpr int kBorderCells = 4;
// Beyond this the build would need more memory than a phone should spend on it.
constexpr long long kMaxCells = 4096LL * 4096LL;
constexpr int kMaxThreads = 8;

// A rectangle of cells, half-open: [x0, x1) x [z0, z1).
struct CellRect {
  int x0, z0, x1, z1;
};

// The ground and obstacles in cell units of the whole mesh.
struct CellPlan {
  float originX = 0.0f, originZ = 0.0f, groundY = 0.0f;
  int width = 0, depth = 0;
  CellRect walkable{};            // the ground, kept a radius from its edge
  std::vector<CellRect> blocked;  // each blocking box, grown by the radius and rounded out
};

CellPlan planCells(const NavMeshGeometry& g, const NavMeshSettings& s) {
  CellPlan plan;
  const float minX = std::min(g.groundMin.x, g.groundMax.x);
  const float maxX = std::max(g.groundMin.x, g.groundMax.x);
  const float minZ = std::min(g.groundMin.z, g.groundMax.z);
  const float maxZ = std::max(g.groundMin.z, g.groundMax.z);
  const float cs = s.cellSize;
  const float r = s.agentRadius;
  plan.originX = minX;
  plan.originZ = minZ;
  plan.groundY = g.groundMin.y;
  plan.width = static_cast<int>(std::ceil((maxX - minX) / cs));
  plan.depth = static_cast<int>(std::ceil((maxZ - minZ) / cs));
  // Only cells wholly inside the shrunk ground walk...
  auto inner = [cs](float a, float origin) { return static_cast<int>(std::ceil((a - origin) / cs - 1e-4f)); };
  auto innerEnd = [cs](float b, float origin) { return static_cast<int>(std::floor((b - origin) / cs + 1e-4f)); };
  plan.walkable = {inner(minX + r, minX), inner(minZ + r, minZ), innerEnd(maxX - r, minX), innerEnd(maxZ - r, minZ)};
  // ...and every cell a grown footprint touches is closed, so rounding never opens a wall.
  auto outer = [cs](float a, float origin) { return static_cast<int>(std::floor((a - origin) / cs + 1e-4f)); };
  auto outerEnd = [cs](float b, float origin) { return static_cast<int>(std::ceil((b - origin) / cs - 1e-4f)); };
  for (const NavMeshGeometry::Box& box : g.obstacles) {
    const float bottom = std::min(box.min.y, box.max.y);
    const float top = std::max(box.min.y, box.max.y);
    // Low enough to step over, or high enough to walk under: not in the way.
    if (top <= plan.groundY + s.agentClimb || bottom >= plan.groundY + s.agentHeight) continue;
    const float x0 = std::min(box.min.x, box.max.x) - r, x1 = std::max(box.min.x, box.max.x) + r;
    const float z0 = std::min(box.min.z, box.max.z) - r, z1 = std::max(box.min.z, box.max.z) + r;
    plan.blocked.push_back({outer(x0, minX), outer(z0, minZ), outerEnd(x1, minX), outerEnd(z1, minZ)});
  }
  return plan;
}

// Recast's own steps run on a compact heightfield; the ground here is flat and open above,
// so it is written directly: one span per column, its area walkable or null. Writing the
// footprints as null areas is what keeps roofs and building interiors out of the mesh.
bool fillTile(const CellPlan& plan, const NavMeshSettings& s, int tileX, int tileZ, rcCompactHeightfield& chf) {
  const int size = kTileCells + 2 * kBorderCells;
  const int gx0 = tileX * kTileCells - kBorderCells;  // first global cell of this field
  const int gz0 = tileZ * kTileCells - kBorderCells;
  chf.width = size;
  chf.height = size;
  chf.spanCount = size * size;
  chf.walkableHeight = std::max(1, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
  chf.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  chf.borderSize = kBorderCells;
  chf.maxDistance = 0;
  chf.maxRegions = 0;
  chf.cs = s.cellSize;
  chf.ch = s.cellHeight;
  chf.bmin[0] = plan.originX + static_cast<float>(gx0) * s.cellSize;
  chf.bmin[1] = plan.groundY;
  chf.bmin[2] = plan.originZ + static_cast<float>(gz0) * s.cellSize;
  chf.bmax[0] = chf.bmin[0] + static_cast<float>(size) * s.cellSize;
  chf.bmax[1] = plan.groundY + s.agentHeight + s.cellHeight;
  chf.bmax[2] = chf.bmin[2] + static_cast<float>(size) * s.cellSize;
  const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  chf.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * count, RC_ALLOC_PERM));
  chf.spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * count, RC_ALLOC_PERM));
  chf.areas = static_cast<unsigned char*>(rcAlloc(count, RC_ALLOC_PERM));
  if (!chf.cells || !chf.spans || !chf.areas) return false;
  std::memset(chf.areas, RC_NULL_AREA, count);
  for (int z = 0; z < size; ++z) {
    for (int x = 0; x < size; ++x) {
      const int i = x + z * size;
      chf.cells[i].index = static_cast<unsigned int>(i);
      chf.cells[i].count = 1;
      rcCompactSpan& span = chf.spans[i];
      span.y = 0;
      span.reg = 0;
      span.h = 0xff;
      span.con = 0;
      for (int dir = 0; dir < 4; ++dir) {
        const int nx = x + rcGetDirOffsetX(dir);
        const int nz = z + rcGetDirOffsetY(dir);
        const bool inside = nx >= 0 && nz >= 0 && nx < size && nz < size;
        rcSetCon(span, dir, inside ? 0 : RC_NOT_CONNECTED);
      }
    }
  }
  auto paint = [&](const CellRect& r, unsigned char area) {
    const int x0 = std::max(r.x0 - gx0, 0), x1 = std::min(r.x1 - gx0, size);
    const int z0 = std::max(r.z0 - gz0, 0), z1 = std::min(r.z1 - gz0, size);
    for (int z = z0; z < z1; ++z) {
      if (x1 > x0) std::memset(chf.areas + z * size + x0, area, static_cast<std::size_t>(x1 - x0));
    }
  };
  paint(plan.walkable, RC_WALKABLE_AREA);
  for (const CellRect& r : plan.blocked) paint(r, RC_NULL_AREA);
  return true;
}

struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
  bool failed = false;
};

TileData buildTile(const CellPlan& plan, const NavMeshSettings& s, int tileX, int tileZ) {
  TileData out;
  rcContext ctx(false);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  const float cs = s.cellSize;
  // Monotone regions skip the distance field, by far the slowest step on open ground.
  const int minRegion = std::max(1, static_cast<int>(0.5f / (cs * cs)));
  const int mergeRegion = static_cast<int>(20.0f / (cs * cs));
  const int maxEdge = std::max(1, static_cast<int>(12.0f / cs));
  bool ok = chf && contours && polys && fillTile(plan, s, tileX, tileZ, *chf) &&
            rcBuildRegionsMonotone(&ctx, *chf, kBorderCells, minRegion, mergeRegion) &&
            rcBuildContours(&ctx, *chf, 1.3f, maxEdge, *contours) &&
            rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polys);
  if (ok && polys->npolys > 0) {
    for (int i = 0; i < polys->npolys; ++i) {
      polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    // No detail mesh: on flat ground the polygons are exact, and Detour fans them itself.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    p.tileX = tileX;
    p.tileY = tileZ;
    rcVcopy(p.bmin, polys->bmin);
    rcVcopy(p.bmax, polys->bmax);
    p.cs = cs;
    p.ch = s.cellHeight;
    p.buildBvTree = true;
    if (dtCreateNavMeshData(&p, &out.data, &out.size)) {
      out.polygons = polys->npolys;
    } else {
      out.failed = true;
    }
  } else if (!ok) {
    out.failed = true;
  }
  rcFreePolyMesh(polys);
  rcFreeContourSet(contours);
  rcFreeCompactHeightfield(chf);
  return out;
}

int nextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
int log2i(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string checkInput(const NavMeshGeometry& g, const NavMeshSettings& s) {
  if (!(s.cellSize >= 0.05f) || !(s.cellHeight >= 0.01f) || !(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) ||
      !(s.agentClimb >= 0.0f) || !std::isfinite(s.cellSize + s.cellHeight + s.agentRadius + s.agentHeight + s.agentClimb)) {
    return "the settings are out of range (cell size at least 0.05, cell height at least 0.01, radius and climb "
           "not negative, height positive)";
  }
  if (!finite(g.groundMin) || !finite(g.groundMax)) return "the ground rectangle is not a number";
  for (const NavMeshGeometry::Box& b : g.obstacles) {
    if (!finite(b.min) || !finite(b.max)) return "an obstacle's corners are not numbers";
  }
  const float w = std::abs(g.groundMax.x - g.groundMin.x);
  const float d = std::abs(g.groundMax.z - g.groundMin.z);
  if (w <= 2.0f * s.agentRadius || d <= 2.0f * s.agentRadius) return "the ground is too small for an agent";
  const double cells = std::ceil(w / s.cellSize) * std::ceil(d / s.cellSize);
  if (cells > static_cast<double>(kMaxCells)) return "the ground is too large for this cell size";
  return {};
}

}  // namespace

RecastBuildResult buildDetourMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  RecastBuildResult result;
  result.problem = checkInput(geometry, settings);
  if (!result.problem.empty()) return result;
  const CellPlan plan = planCells(geometry, settings);
  const int tilesX = (plan.width + kTileCells - 1) / kTileCells;
  const int tilesZ = (plan.depth + kTileCells - 1) / kTileCells;
  const int tileCount = tilesX * tilesZ;
  std::vector<TileData> tiles(static_cast<std::size_t>(tileCount));

  std::atomic<int> next{0};
  auto work = [&] {
    for (int t = next++; t < tileCount; t = next++) {
      tiles[static_cast<std::size_t>(t)] = buildTile(plan, settings, t % tilesX, t / tilesX);
    }
  };
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int helpers = std::min({tileCount, hardware, kMaxThreads}) - 1;
  std::vector<std::thread> threads;
  for (int i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no threads on this platform: the calling thread does it all
    }
  }
  work();
  for (std::thread& t : threads) t.join();

  int maxPolys = 1;
  bool failed = false;
  for (const TileData& t : tiles) {
    maxPolys = std::max(maxPolys, t.polygons);
    failed = failed || t.failed;
  }
  auto freeTiles = [&] {
    for (TileData& t : tiles) {
      if (t.data) dtFree(t.data);
      t.data = nullptr;
    }
  };
  if (failed) {
    freeTiles();
    result.problem = "Recast could not build a tile";
    return result;
  }
  // Poly references are 32 bits: tile and polygon bits must leave room for the salt.
  const int tileBits = log2i(nextPow2(tileCount));
  const int polyBits = log2i(nextPow2(maxPolys));
  if (tileBits + polyBits > 22) {
    freeTiles();
    result.problem = "the mesh has too many polygons for 32-bit references";
    return result;
  }
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  params.orig[0] = plan.originX;
  params.orig[1] = plan.groundY;
  params.orig[2] = plan.originZ;
  params.tileWidth = static_cast<float>(kTileCells) * settings.cellSize;
  params.tileHeight = params.tileWidth;
  params.maxTiles = nextPow2(tileCount);
  params.maxPolys = nextPow2(maxPolys);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    freeTiles();
    result.problem = "Detour could not make the mesh";
    return result;
  }
  for (TileData& t : tiles) {
    if (!t.data) continue;
    // From here the mesh owns the tile's memory.
    if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(t.data);
      failed = true;
    } else {
      result.polygons += static_cast<std::size_t>(t.polygons);
    }
    t.data = nullptr;
  }
  if (failed || result.polygons == 0) {
    dtFreeNavMesh(mesh);
    result.polygons = 0;
    result.problem = failed ? "Detour refused a tile" : "there is no walkable ground";
    return result;
  }
  result.mesh = mesh;
  return result;
}

}  // namespace cb
