/*
 * Turns the city layout into a ground rectangle plus one obstacle box per block, then builds the
 * navigation mesh from it with default settings.
 */
#include "game/scenes/city_navigation.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "game/gameplay/level_data.h"

namespace cb {

NavMeshGeometry cityNavigationGeometry(const CityLayout& city) {
  NavMeshGeometry g;
  const float ground = city.groundHeight();
  g.groundMin = Vec3(city.boundsMin.x, ground, city.boundsMin.z);
  g.groundMax = Vec3(city.boundsMax.x, ground, city.boundsMax.z);
  for (const BlockFootprint& block : city.blocks()) {
    NavMeshGeometry::Box box;
    // A footprint is flat, so its y is the world's z.
    box.min = Vec3(block.min.x, ground, block.min.y);
    box.max = Vec3(block.max.x, ground + block.height, block.max.y);
    g.obstacles.push_back(box);
  }
  return g;
}

std::shared_ptr<const NavMesh> cityNavMesh(const CityLayout& city) {
  // An invalid layout gives a null mesh, which callers must expect.
  if (!city.valid) return nullptr;
  return NavMesh::build(cityNavigationGeometry(city), NavMeshSettings{});
}

}  // namespace cb
