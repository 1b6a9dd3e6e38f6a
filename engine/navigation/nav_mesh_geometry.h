#pragma once
// What a navigation mesh is built from: flat ground and solid boxes standing on it, plus
// the size of the agents that will walk it. Plain values, so a scene can describe its
// static world without the engine knowing what a city block is.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace cb {

struct NavMeshSettings {
  float cellSize = 0.3f;     // horizontal resolution; walls are rounded out to whole cells
  float cellHeight = 0.2f;   // vertical resolution
  float agentRadius = 0.5f;  // walkable area keeps this far from walls and the ground's edge
  float agentHeight = 2.0f;  // boxes starting this high above the ground can be walked under
  float agentClimb = 0.4f;   // boxes no taller than this are stepped over

  friend bool operator==(const NavMeshSettings&, const NavMeshSettings&) = default;
};

struct NavMeshGeometry {
  // An axis-aligned box: its footprint is min.xz..max.xz, it stands from min.y to max.y.
  struct Box {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    friend bool operator==(const Box&, const Box&) = default;
  };

  // The ground rectangle spans groundMin.xz..groundMax.xz at height groundMin.y.
  Vec3 groundMin{0.0f};
  Vec3 groundMax{0.0f};
  std::vector<Box> obstacles;

  friend bool operator==(const NavMeshGeometry&, const NavMeshGeometry&) = default;
};

// A stable hash of the geometry and settings together (equal inputs, equal hash).
std::uint64_t navMeshKeyHash(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

}  // namespace cb
