#pragma once
// The character kit's health component, as the game's code reaches it: a fighter's current
// health and dead flag. A fighter without one answers false, and the caller's step ends there.
namespace cb {

class GameObject;

namespace KitHealth {

// Sets the fighter's kit health to `health` and clears its dead flag. False when the
// fighter carries no kit health component.
bool revive(GameObject& fighter, float health);

}  // namespace KitHealth
}  // namespace cb
