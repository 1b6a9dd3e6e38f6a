#pragma once
// The level index of the mission path: forty level buttons opened by the saved current
// level, a marker on the current one, and per-mission buttons that open ten at once.
#include <vector>

#include "engine/core/component.h"

namespace cb {

class LevelIndex : public ComponentOf<LevelIndex> {
 public:
  static constexpr const char* kTypeName = "LevelIndex";

  std::vector<ObjectRef> levels;  // index k is level k+1; child 0 the marker, child 1 the lock
  int levelsOpen = 1;
  ObjectRef Level1button, Level2button, Level3button, Level4button;

  void awake() override;
  void start() override;
  void update() override;

  void LevelSelect(int value);
  void UnlocklevelsMode1() { unlockMission(1); }
  void UnlocklevelsMode2() { unlockMission(2); }
  void UnlocklevelsMode3() { unlockMission(3); }
  void UnlocklevelsMode4() { unlockMission(4); }

  static void describe(TypeBuilder<LevelIndex>& t);

 private:
  void unlockMission(int mission);
};

}  // namespace cb
