#pragma once
// The city of a CityLayout as the renderer's scenery: asphalt roads with dashed centre
// lines and zebra crossings, kerbed pavements, and on each block two buildings of their
// heights, in the city's own palette, with open ground around the city.
#include "engine/render/scenery.h"

namespace cb {

struct CityLayout;

// An invalid layout gives a plain square of ground, so the figures still have a floor.
Scenery citySceneryFor(const CityLayout& city);

}  // namespace cb
