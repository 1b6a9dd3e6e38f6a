#pragma once
// One run-long scene switcher. A second one, in a later scene, removes itself.
#include <string>

#include "engine/core/component.h"

namespace cb {

class LevelSystem;

class GameManager : public ComponentOf<GameManager> {
 public:
  static constexpr const char* kTypeName = "GameManager";

  Ref<LevelSystem> LS;  // kept for the scenes; the game's code does not use it
  int SelctedLevel = 0;

  void awake() override;
  void ChangeScene(std::string MyScene);

  static void describe(TypeBuilder<GameManager>& t);
};

}  // namespace cb
