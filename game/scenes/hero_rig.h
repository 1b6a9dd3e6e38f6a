#pragma once
// What every hero of the gameplay scene carries to fight: a kinematic capsule body, the
// motor with the game's additions, the hero's animator, fist and foot colliders (off until
// a swing's blow) and the impact collider (hidden until a landing or the special attack).
// The striking colliders get their damage from a component added beside each collider.

namespace cb {

class GameObject;
class GameSystem;
class World;

// The effects every hero uses, made once per scene: templates copied at each landing, and
// the special attack's burst and crack (scene objects the level controller moves and shows).
struct HeroEffects {
  GameObject* cracks = nullptr;
  GameObject* landingDust = nullptr;
  GameObject* specialBurst = nullptr;
  GameObject* specialCracks = nullptr;
};
HeroEffects buildHeroEffects(World& world);

void rigHero(World& world, GameObject& hero, const HeroEffects& effects);

}  // namespace cb
