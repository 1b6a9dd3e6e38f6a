#pragma once
// The city's walkable streets for the fighters that chase: the ground with every building
// block standing on it, built once per run (later loads reuse it).
#include <memory>

namespace cb {

class NavMesh;
struct CityLayout;
struct NavMeshGeometry;

NavMeshGeometry cityNavigationGeometry(const CityLayout& city);
std::shared_ptr<const NavMesh> cityNavMesh(const CityLayout& city);

}  // namespace cb
