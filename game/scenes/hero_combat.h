#pragma once
// What makes a hero object a fighter of the gameplay scene: the kit's health (the authority
// its HealthController copies), the controller itself, a body for enemies' blows to meet,
// the special attack's area blow on a child of its own, and its mini-map icon.
namespace cb {

class GameObject;
class GameSystem;
class World;

inline constexpr float kHeroHealth = 170.0f;

void giveHeroCombat(World& world, GameObject& hero, GameSystem& hud);

}  // namespace cb
