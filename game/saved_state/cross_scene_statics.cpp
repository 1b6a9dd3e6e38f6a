/*
 * Gives outside code access by name to the values that outlive a scene, and puts them back to
 * their launch values. Each registered accessor goes from a world to its engine and on to that
 * engine's GameState, so one name serves several engines without mixing their values.
 */
#include "game/saved_state/cross_scene_statics.h"

#include "engine/core/static_registry.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

GameState& of(World& world) { return gameState(world.engine()); }

}  // namespace

// Assigning a fresh GameState also empties its component handles, gameManager among them, and sets
// trafficCanMove back to true. The next GameManager to awake then takes the empty slot.
void resetCrossSceneStatics(Engine& engine) { gameState(engine) = GameState{}; }

void registerCrossSceneStatics() {
  // Accessors return references, so a write by name changes the live value and not a copy. The
  // type given to add must match the field's own type.
  StaticRegistry::add<int>("Constants.selectedLevel", [](World& w) -> int& { return of(w).constants.selectedLevel; });
  StaticRegistry::add<int>("Constants.selectedMission", [](World& w) -> int& { return of(w).constants.selectedMission; });
  StaticRegistry::add<int>("Constants.selectedCharacter",
                           [](World& w) -> int& { return of(w).constants.selectedCharacter; });
  StaticRegistry::add<int>("Constants.totalEnemies", [](World& w) -> int& { return of(w).constants.totalEnemies; });
  StaticRegistry::add<int>("Constants.enemiesKilled", [](World& w) -> int& { return of(w).constants.enemiesKilled; });
  StaticRegistry::add<bool>("Constants.isEscapeLevel", [](World& w) -> bool& { return of(w).constants.isEscapeLevel; });
  StaticRegistry::add<int>("Constants.numbOfAds", [](World& w) -> int& { return of(w).constants.numbOfAds; });
  StaticRegistry::add<bool>("Constants.levelComplete", [](World& w) -> bool& { return of(w).constants.levelComplete; });
  // From here on the values lie directly in GameState; the part before the dot belongs to the
  // registered name only.
  StaticRegistry::add<int>("LevelSystem.Level_No", [](World& w) -> int& { return of(w).Level_No; });
  StaticRegistry::add<bool>("GameSystem.isDouble", [](World& w) -> bool& { return of(w).isDouble; });
  StaticRegistry::add<bool>("MenuSystem.IsSound", [](World& w) -> bool& { return of(w).IsSound; });
  StaticRegistry::add<bool>("MenuSystem.IsMusic", [](World& w) -> bool& { return of(w).IsMusic; });
  StaticRegistry::add<bool>("MenuSystem.isQuality", [](World& w) -> bool& { return of(w).isQuality; });
}

}  // namespace cb
