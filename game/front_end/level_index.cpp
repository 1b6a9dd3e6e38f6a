/*
 * Opens level buttons up to the saved current level, marks the current one and starts the loading
 * screen for a chosen level. The saved level is read into levelsOpen on awake and start, and
 * update applies it to the buttons every frame. Unlocking a mission opens its ten buttons directly
 * and saves the mission's last level.
 */
#include "game/front_end/level_index.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "game/front_end/mission_selection.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_data.h"
#include "game/saved_state/saturating_add.h"
#include "game/scenes/scene_names.h"
#include "game/saved_state/game_state.h"

namespace cb {

void LevelIndex::awake() { levelsOpen = GameData::GetCurrentLevel(prefs()); }

void LevelIndex::start() {
  levelsOpen = GameData::GetCurrentLevel(prefs());
  // Level numbers start at 1 and list positions at 0: saved level 7 marks levels[6]. A saved level
  // of 0 gives -1 and marks nothing.
  const int marked = saturatingAdd(levelsOpen, -1);
  if (marked < 0 || static_cast<std::size_t>(marked) >= levels.size()) return;
  showChild(levels[static_cast<std::size_t>(marked)], 0, true);
}

void LevelIndex::update() {
  for (int k = 0; k < levelsOpen; ++k) {
    if (static_cast<std::size_t>(k) >= levels.size()) return;
    openLockedButton(levels[static_cast<std::size_t>(k)], 1);
  }
}

void LevelIndex::LevelSelect(int value) {
  // The choice is stored before the scene change, since the load call itself carries only the
  // scene name.
  gameState(*this).constants.selectedLevel = value;
  engine().scenes().load(SceneNames::LoadingScene);
}

// Mission 2 opens positions 10 to 19, which are levels 11 to 20, and saves 20 as the current
// level. The mission must be 1 to 4, because it also indexes the four-entry button array below;
// the four public callers pass just these.
void LevelIndex::unlockMission(int mission) {
  for (int k = 10 * (mission - 1); k < 10 * mission; ++k) {
    if (static_cast<std::size_t>(k) >= levels.size()) break;
    openLockedButton(levels[static_cast<std::size_t>(k)], 1);
  }
  GameData::SetCurrentLevel(prefs(), 10 * mission);
  const ObjectRef buttons[4] = {Level1button, Level2button, Level3button, Level4button};
  show(buttons[mission - 1], false);
}

void LevelIndex::describe(TypeBuilder<LevelIndex>& t) {
  t.op("LevelSelect", &LevelIndex::LevelSelect)
      .op("UnlocklevelsMode1", &LevelIndex::UnlocklevelsMode1)
      .op("UnlocklevelsMode2", &LevelIndex::UnlocklevelsMode2)
      .op("UnlocklevelsMode3", &LevelIndex::UnlocklevelsMode3)
      .op("UnlocklevelsMode4", &LevelIndex::UnlocklevelsMode4)
      .field("levels", &LevelIndex::levels)
      .field("levelsOpen", &LevelIndex::levelsOpen)
      .field("Level1button", &LevelIndex::Level1button)
      .field("Level2button", &LevelIndex::Level2button)
      .field("Level3button", &LevelIndex::Level3button)
      .field("Level4button", &LevelIndex::Level4button);
}

}  // namespace cb
