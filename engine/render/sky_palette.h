#pragma once
// The look of each sky by name: the gradient, the light it casts on the city, and whether
// windows glow. An unknown name gets the day sky.
#include <string_view>

#include "engine/core/math.h"

namespace cb {

struct SkyPalette {
  Vec3 zenith;
  Vec3 horizon;
  Vec3 lightDirection;  // towards the light, normalised
  Vec3 lightColor;
  Vec3 ambient;
  float fogDistance;   // metres at which the city has faded into the horizon
  float windowGlow;    // 0 dark glass .. 1 every lit window bright
  // Light on the fighters and cars from the camera's side, as street lamps and shop signs
  // would give them: strongest at night, so a shirt keeps its colour in the dark.
  Vec3 figureFill;
};

SkyPalette skyPalette(std::string_view name);

}  // namespace cb
