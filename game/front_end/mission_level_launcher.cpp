/*
 * Copies the selected level into Level_No when its object starts, then loads the gameplay scene,
 * so the number is set first.
 */
#include "game/front_end/mission_level_launcher.h"

#include "engine/runtime/engine.h"
#include "game/front_end/level_system.h"
#include "game/saved_state/constants.h"
#include "game/scenes/scene_names.h"
#include "game/saved_state/game_state.h"

namespace cb {

void MissionLevelLauncher::start() {
  gameState(*this).Level_No = gameState(*this).constants.selectedLevel;
  engine().scenes().load(SceneNames::Gameplay);
}

}  // namespace cb
