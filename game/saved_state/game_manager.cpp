#include "game/saved_state/game_manager.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"

namespace cb {

Ref<GameManager> GameManager::Instance;

void GameManager::awake() {
  if (GameManager* existing = Instance.get(); existing && existing != this) {
    world().destroy(object());
    return;
  }
  Instance = this;
  world().dontDestroyOnLoad(object());
}

void GameManager::ChangeScene(std::string MyScene) { engine().scenes().load(MyScene); }

void GameManager::describe(TypeBuilder<GameManager>& t) {
  t.op("ChangeScene", &GameManager::ChangeScene).field("SelctedLevel", &GameManager::SelctedLevel);
}

}  // namespace cb
