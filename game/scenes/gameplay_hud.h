#pragma once
// The interface of the gameplay scene: the HUD canvas the set-up shows, the panels of the
// level controller, the story box and the level's sounds.

namespace cb {

class GameObject;
class World;
class GameSystem;
class GameTimer;
class instructions;

// Where the HUD puts things, in canvas units of a frame at least 720 each way.
namespace HudLayout {
inline constexpr float kMargin = 20.0f;
inline constexpr float kBarLeft = 84.0f;
inline constexpr float kBarWidth = 260.0f;
inline constexpr float kMapTop = 196.0f;
inline constexpr float kMapSize = 180.0f;
// The bottom corners the on-screen stick (left) and the attack buttons (right) fill.
inline constexpr float kStickCorner = 320.0f;     // square, from the bottom-left corner
inline constexpr float kButtonsWidth = 380.0f;    // from the bottom-right corner
inline constexpr float kButtonsHeight = 320.0f;
}  // namespace HudLayout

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
