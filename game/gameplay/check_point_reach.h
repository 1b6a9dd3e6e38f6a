#pragma once
// A checkpoint on the way to the safe house: the hero (or the monster) who reaches it sees
// it go and the next one of the level show.
#include "engine/core/component.h"

namespace cb {

class GameplayHandler;

class CheckPointReach : public ComponentOf<CheckPointReach> {
 public:
  static constexpr const char* kTypeName = "CheckPointReach";

  Ref<GameplayHandler> director;
  int next = 0;  // 2 or 3: the checkpoint shown next; 0 for the last one

  void onTriggerEnter(Collider& other) override;
  void update() override;

  static void describe(TypeBuilder<CheckPointReach>& t);

 private:
  bool reached_ = false;  // acted on after the physics step, not inside it
};

}  // namespace cb
