#pragma once
// What makes one level look unlike the next: the fighters' look, the road's and the sky
// by level and mode.
#include "engine/core/ref.h"

namespace cb {

class GameObject;
class World;

// The sky of the chosen mode; made before the level controller, whose sky by level then
// stands (see skyBoxRuntime).
void buildModeSky(World& world);
// The streets' material by the level's mode, on the object "Roads" the renderer reads.
void buildRoadLook(World& world);
// A fighter (or a fighter's template) wears the level's look when it starts.
void giveLevelLook(GameObject& fighter);

}  // namespace cb
