#pragma once
// What every hero of the gameplay scene carries to fight: a kinematic capsule body, the
// motor with the game's additions, the hero's animator, fist and foot colliders (off until
// a swing's blow) and the impact collider (hidden until a landing or the special attack).
// The striking colliders get their damage from a component added beside each collider.

#include "engine/core/ref.h"

namespace cb {

class AudioSource;
class GameObject;
class World;

// What a landing impact copies and plays; any may be left empty (the scene may show
// landings some other way), and without a sound the hero gets a thud of its own.
struct HeroEffects {
  ObjectRef cracks;       // copied where the hero lands
  ObjectRef landingDust;  // copied under the hero as it lands, gone a second later
  Ref<AudioSource> landingSound;
};

void rigHero(World& world, GameObject& hero, const HeroEffects& effects);

}  // namespace cb
