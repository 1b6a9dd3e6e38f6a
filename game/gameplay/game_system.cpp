#include "game/gameplay/game_system.h"

#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {

bool GameSystem::isDouble = false;

void GameSystem::awake() {
  if (!prefs().hasKey(PrefKeys::Addlevel)) prefs().setInt(PrefKeys::Addlevel, 1);
}

void GameSystem::describe(TypeBuilder<GameSystem>& t) { t.staticField("isDouble", &GameSystem::isDouble); }

}  // namespace cb
