#pragma once
// The "MainMenu" scene's one job: start the level chosen on the level index.
#include "engine/core/component.h"

namespace cb {

class MissionLevelLauncher : public ComponentOf<MissionLevelLauncher> {
 public:
  static constexpr const char* kTypeName = "MissionLevelLauncher";

  void start() override;
};

}  // namespace cb
