#pragma once
// The level-selection panel's controller. Its static Level_No is the global, 1-based level
// number of the level being played or about to be loaded (levels 1-10 mode 1, 11-20 mode 2,
// 21-30 mode 3, 31-40 the fourth mission); 0 until a level is chosen in this run.
#include "engine/core/component.h"

namespace cb {

class Button;

class LevelSystem : public ComponentOf<LevelSystem> {
 public:
  static constexpr const char* kTypeName = "LevelSystem";

  // A grid's child at position n is the button of level n (position 0 is never touched).
  ObjectRef LevelsButton1, LevelsButton2, LevelsButton3;
  ObjectRef Mode1, Mode2, Mode3;
  ObjectRef Modespanle;
  Ref<Button> Mode2B, Mode3B;

  static constexpr double kLoadDelay = 5.0;
  static constexpr int kLadderLevels = 30;

  void awake() override;
  void start() override;

  void LevelStatus();
  void OnClickMode1();
  void OnClickMode2();
  void OnClickMode3();
  void OnClickLevelsBack();
  void onClickLevel(int Levels);
  void LoadGame();
  void onClickBack();
  void OnClickNext();

  static void describe(TypeBuilder<LevelSystem>& t);

 private:
  bool levelPressed_ = false;  // a level button was pressed since the menu opened
};

}  // namespace cb
