/*
 * Keeps a single scene switcher alive across scene loads, using the handle in GameState to tell
 * whether one exists already.
 */
#include "game/saved_state/game_manager.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "game/saved_state/game_state.h"

namespace cb {

void GameManager::awake() {
  // The newcomer must return before the lines below, or it would take over the handle while being
  // destroyed.
  if (GameManager* existing = gameState(*this).gameManager.get(); existing && existing != this) {
    world().destroy(object());
    return;
  }
  gameState(*this).gameManager = this;
  world().dontDestroyOnLoad(object());
}

void GameManager::ChangeScene(std::string MyScene) { engine().scenes().load(MyScene); }

void GameManager::describe(TypeBuilder<GameManager>& t) {
  t.op("ChangeScene", &GameManager::ChangeScene).field("SelctedLevel", &GameManager::SelctedLevel);
}

}  // namespace cb
