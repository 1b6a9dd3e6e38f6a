#pragma once
// The city of a CityLayout as the renderer's scenery: asphalt roads with dashed centre
// lines and zebra crossings, kerbed pavements, and on each block two buildings of their
// heights, in the city's own palette, with open ground around the city.
#include <string>
#include <string_view>

#include "engine/render/scenery.h"

namespace cb {

struct CityLayout;
class World;

// An invalid layout gives a plain square of ground, so the figures still have a floor.
// The road material ("road_1" to "road_4", as the level's road look names it) picks the
// asphalt's shade; any other name keeps the city's own.
Scenery citySceneryFor(const CityLayout& city, std::string_view roadMaterial = {});

// The road material the scene's "Roads" object carries, or empty.
std::string roadMaterialOf(const World& world);

}  // namespace cb
