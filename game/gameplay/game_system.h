#pragma once
// The controller of one played level: HUD, win, loss, pause and leaving the level.
#include "engine/core/component.h"

namespace cb {

class GameSystem : public ComponentOf<GameSystem> {
 public:
  static constexpr const char* kTypeName = "GameSystem";

  // When set, the level-complete screen shows 2000 as the amount won (and the flag clears).
  static bool isDouble;

  void awake() override;

  static void describe(TypeBuilder<GameSystem>& t);
};

}  // namespace cb
