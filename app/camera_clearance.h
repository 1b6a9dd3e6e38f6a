#pragma once
// How far the follow camera may back away from the hero before the city is in the way: a
// ball swept through the world's physics that stops at buildings and walls; cars and
// fighters, which come and go, never pull it in.
#include "engine/core/math.h"

namespace cb {

class GameObject;
class World;

float cameraClearance(World& world, const Vec3& from, const Vec3& to);

// Whether a fighter still fights, for the camera's framing of a fight.
bool fighterStanding(const GameObject& fighter);

}  // namespace cb
