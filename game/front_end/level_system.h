#pragma once
// The level-selection screen's controller. Its static Level_No is the global, 1-based level
// number of the level being played or about to be loaded (levels 1-10 mode 1, 11-20 mode 2,
// 21-30 mode 3, 31-40 the fourth mission); 0 until a level is chosen in this run.
#include "engine/core/component.h"

namespace cb {

class LevelSystem : public ComponentOf<LevelSystem> {
 public:
  static constexpr const char* kTypeName = "LevelSystem";
  static int Level_No;
};

}  // namespace cb
