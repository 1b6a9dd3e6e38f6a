#pragma once
// The interface of the gameplay scene: the HUD canvas the set-up shows, the panels of the
// level controller, the story box and the level's sounds.

namespace cb {

class GameObject;
class World;
class GameSystem;
class GameTimer;
class instructions;

struct GameplayHud {
  GameObject* canvas = nullptr;      // VUICanvas
  GameObject* gameScreen = nullptr;  // shown when the story is over
  GameObject* transform1 = nullptr;
  GameObject* timer = nullptr;
};

// Builds the HUD, panels, story box and sounds, and sets every reference of the level
// controller, the countdown and the story component to them.
GameplayHud buildGameplayHud(World& world, GameSystem& hud, GameTimer& countdown, instructions& story);

}  // namespace cb
