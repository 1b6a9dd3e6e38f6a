#pragma once
// The static world the renderer bakes once per scene: flat surfaces and boxes, each with
// the kind of surface it shows. The game turns its own layout into this.
#include <vector>

#include "engine/core/math.h"

namespace cb {

enum class Surface {
  Plain = 0,     // flat shaded colour
  Building = 1,  // walls with rows of windows
  Asphalt = 2,   // road with a fine grain
  Paving = 3,    // pavement slabs
  Marking = 4,   // painted lines
  Grass = 5,
};

// An axis-aligned box; one with no height is a flat top face only.
struct SceneryBox {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 color{0.5f};
  Surface surface = Surface::Plain;
};

struct Scenery {
  std::vector<SceneryBox> boxes;
  // Where an overview camera circles, and how far out.
  Vec3 center{0.0f};
  float radius = 50.0f;
};

}  // namespace cb
