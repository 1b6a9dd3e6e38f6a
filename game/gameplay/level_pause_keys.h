#pragma once
// Pausing a level the way phone and desktop players expect: the back key opens the pause
// screen and, on it, resumes; a window that loses focus pauses itself; and what is pressed
// while the level is paused never acts after the resume.
#include "engine/core/component.h"

namespace cb {

class GameSystem;
class World;

class LevelPauseKeys : public ComponentOf<LevelPauseKeys> {
 public:
  static constexpr const char* kTypeName = "LevelPauseKeys";

  Ref<GameSystem> hud;

  void update() override;
  void onDisable() override;
  void onDestroy() override;

  static void describe(TypeBuilder<LevelPauseKeys>& t);
};

// Opens the pause screen of the level being played, if one is being played and it is not
// paused or over already. False when nothing was paused.
bool pauseLevelForFocusLoss(const World& world);

}  // namespace cb
