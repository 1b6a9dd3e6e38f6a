#pragma once
// The particle effects of a fight, as templates the combat code copies where a blow lands:
// blood and sparks on a hit, the special attack's burst, cracks and dust where the hero
// lands, a car going up and the fire and smoke of its wreck.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cb {

class GameObject;
class World;

struct CombatEffects {
  ObjectRef blood;
  ObjectRef sparks;
  ObjectRef specialBurst;
  ObjectRef cracks;
  ObjectRef landingDust;
  ObjectRef carExplosion;
  ObjectRef wreckFire;  // fire with smoke over it, burning on for as long as the wreck stays
};

CombatEffects buildCombatEffects(World& world);

// A copy of `effect` at `position`, playing at once; it removes itself once its particles
// are gone. Nothing happens when the template is missing.
void playEffectAt(World& world, ObjectRef effect, Vec3 position);

// Sets the wreck burning: a copy of the fire under it, following it.
void setBurning(World& world, GameObject& wreck, ObjectRef wreckFire);

}  // namespace cb
