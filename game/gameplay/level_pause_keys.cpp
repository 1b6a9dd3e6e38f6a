#include "game/gameplay/level_pause_keys.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/gameplay/game_system.h"
#include "game/presentation/photo_mode.h"

namespace cb {
namespace {

bool shown(ObjectRef ref) {
  const GameObject* o = ref.get();
  return o && o->activeInHierarchy();
}

// A level can be paused while it is played: not over, not on its way out.
bool pausable(const GameSystem& level) {
  return level.isActiveAndEnabled() && !level.isPaused && !level.levelWon() && !shown(level.levelCompleteScreen) &&
         !shown(level.levelFailedScreen) && !shown(level.LoadingPanel) && level.pauseScreen;
}

}  // namespace

void LevelPauseKeys::update() {
  GameSystem* level = hud.get();
  if (!level) return;
  Input& input = Input::of(engine());
  if (input.backPressed()) {
    PhotoMode* photo = gameObject().getComponent<PhotoMode>();
    if (photo && photo->shooting()) {
      photo->OnPhotoBack();  // from the photo back to the pause screen, still paused
    } else if (level->isPaused) {
      level->OnResumePressed();
    } else if (pausable(*level)) {
      level->Paused();
    }
  }
  // However the level was paused or resumed (the back key, the pause screen's buttons, a
  // lost focus), what is pressed meanwhile must not act on the resume.
  input.holdBackPresses(level->isPaused);
}

// A level left while paused (home, restart) holds nothing back in the next scene.
void LevelPauseKeys::onDisable() { Input::of(engine()).holdBackPresses(false); }
void LevelPauseKeys::onDestroy() { Input::of(engine()).holdBackPresses(false); }

void LevelPauseKeys::describe(TypeBuilder<LevelPauseKeys>& t) { t.field("hud", &LevelPauseKeys::hud); }

bool pauseLevelForFocusLoss(const World& world) {
  GameSystem* level = world.findComponent<GameSystem>();
  if (!level || !pausable(*level)) return false;
  level->Paused();
  return true;
}

}  // namespace cb
