#pragma once
// The fighting controls of the HUD: the movement stick at the bottom left, and at the
// bottom right jump, punch, kick and the special attack with its recharge cover. Anchored
// to the screen's lower corners, sized to leave room between them on a phone held upright.

namespace cb {

class GameObject;
class GameSystem;
class World;

void buildGameplayControls(World& world, GameSystem& hud, GameObject& panel);

}  // namespace cb
