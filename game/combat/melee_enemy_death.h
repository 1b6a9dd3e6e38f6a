#pragma once
// What the game adds to a kit-driven enemy's melee AI: inside the AI's periodic target
// search, the enemy's fall is counted once (EnemyDead), and the fall of the last counted
// enemy stops the clock, shows the completion banner, then the loading panel, and wins the
// level through the director's End.
#include "engine/core/component.h"

namespace cb {

class MeleeAI;

class MeleeEnemyDeath : public ComponentOf<MeleeEnemyDeath> {
 public:
  static constexpr const char* kTypeName = "MeleeEnemyDeath";
  static constexpr double kBannerSeconds = 3.0;
  static constexpr double kLoadingSeconds = 3.0;

  bool EnemyDead = true;  // true: this enemy's fall has not been counted yet

  void awake() override;

  // The death count, run by the AI's target search.
  void countDeath(MeleeAI& ai);
  void Complete();

  static void describe(TypeBuilder<MeleeEnemyDeath>& t);

 private:
  Sequence completion();
};

}  // namespace cb
