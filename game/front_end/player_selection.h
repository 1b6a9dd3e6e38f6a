#pragma once
// The hero carousel of the menu: one of six hero entries at a time, with a left and a right
// arrow that stop at the ends.
#include <vector>

#include "engine/core/component.h"

namespace cb {

class PlayerSelection : public ComponentOf<PlayerSelection> {
 public:
  static constexpr const char* kTypeName = "PlayerSelection";
  static constexpr int kHeroes = 6;

  std::vector<ObjectRef> Characters;  // index 0 is hero 1
  int characterNo = 1;                // the hero shown, 1 to 6
  ObjectRef leftBtn;
  ObjectRef rightBtn;
  ObjectRef MenuWallet;

  void start() override;
  void update() override;

  void leftBtnPressed();
  void rightBtnPressed();

  static void describe(TypeBuilder<PlayerSelection>& t);

 private:
  void showOnly(int entry);
};

}  // namespace cb
