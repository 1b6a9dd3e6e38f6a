#pragma once
// The city as the physics sees it: the street as an endless floor at the ground height and
// one solid box per building block, so walkers slide along buildings and stand on the street.

namespace cb {

class World;
struct CityLayout;

void buildCityColliders(World& world, const CityLayout& city);

}  // namespace cb
