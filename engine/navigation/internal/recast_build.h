#pragma once
// Turns ground and boxes into Detour tile data with Recast. Runs on any thread.
#include <cstddef>
#include <string>

#include "engine/navigation/nav_mesh_geometry.h"

class dtNavMesh;

namespace cb {

struct RecastBuildResult {
  dtNavMesh* mesh = nullptr;  // owned by the caller (dtFreeNavMesh); null when nothing was built
  std::size_t polygons = 0;
  std::string problem;  // why nothing was built
};

RecastBuildResult buildDetourMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

}  // namespace cb
