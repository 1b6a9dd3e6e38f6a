#pragma once
// The game's state that outlives scenes, one block per engine: the cross-scene values scripts
// know as "Constants.enemiesKilled", "LevelSystem.Level_No", "GameSystem.isDouble" and
// "MenuSystem.IsSound", and the handles of the one-of-a-kind components other parts look
// up. Two engines never share any of it; a new engine starts at the launch values.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/saved_state/constants.h"

namespace cb {

class Engine;
class GameManager;
class GameplayHandler;
class InAppControler;
class MenuSystem;
class StoreManager;
class StoreSystem;

struct GameState {
  Constants constants;
  int Level_No = 0;        // LevelSystem.Level_No: the level to play, 0 before one is chosen
  bool isDouble = false;   // GameSystem.isDouble
  bool IsSound = true;     // MenuSystem.IsSound: the next press of the sound switch turns sound off
  bool IsMusic = true;     // MenuSystem.IsMusic: the next press of the music switch turns audio off
  bool isQuality = true;   // MenuSystem.isQuality: unused, kept with its launch value
  bool trafficCanMove = true;  // NavMeshMovementTraffic.canMove: shared by every car of the scene

  Ref<MenuSystem> menuSystem;
  Ref<InAppControler> inAppControler;
  Ref<GameplayHandler> gameplayHandler;
  Ref<GameManager> gameManager;
  Ref<StoreManager> storeManager;
  Ref<StoreSystem> storeSystem;
};

GameState& gameState(Engine& engine);
// The state of the engine the component's world belongs to.
inline GameState& gameState(const Component& component) { return gameState(component.engine()); }

}  // namespace cb
