#pragma once
// Small cities of square blocks in a regular grid, roads along every edge and between them.
#include <vector>

#include "engine/navigation/nav_mesh_geometry.h"

namespace cb::test {

struct CityShape {
  int blocks = 2;            // per side
  float blockSize = 20.0f;
  float roadWidth = 10.0f;
  float height = 15.0f;
};

inline float citySize(const CityShape& c) { return c.blocks * c.blockSize + (c.blocks + 1) * c.roadWidth; }

// Block (i, j)'s lower corner along x and z.
inline Vec2 blockCorner(const CityShape& c, int i, int j) {
  return Vec2(c.roadWidth + i * (c.blockSize + c.roadWidth), c.roadWidth + j * (c.blockSize + c.roadWidth));
}

inline NavMeshGeometry cityGeometry(const CityShape& c) {
  NavMeshGeometry g;
  const float size = citySize(c);
  g.groundMin = Vec3(0.0f);
  g.groundMax = Vec3(size, 0.0f, size);
  for (int i = 0; i < c.blocks; ++i) {
    for (int j = 0; j < c.blocks; ++j) {
      const Vec2 lo = blockCorner(c, i, j);
      g.obstacles.push_back({Vec3(lo.x, 0.0f, lo.y), Vec3(lo.x + c.blockSize, c.height, lo.y + c.blockSize)});
    }
  }
  return g;
}

}  // namespace cb::test
