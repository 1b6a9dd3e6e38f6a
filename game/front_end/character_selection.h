#pragma once
// One hero entry of the carousel: bought with reward coins, then selected, which leads on
// to the mission screen. Ownership is saved under "P" + the entry's object name.
#include "engine/core/component.h"

namespace cb {

class CharacterSelection : public ComponentOf<CharacterSelection> {
 public:
  static constexpr const char* kTypeName = "CharacterSelection";

  ObjectRef BuyBtn;
  ObjectRef PriceText;
  ObjectRef Locked;  // shown while not owned and the coins read at start fall short
  ObjectRef Select;
  ObjectRef PlayerSelectionScreen;
  ObjectRef MissionSelectionScreen;
  int PlayerIndex = 0;
  int price = 0;
  int cash = 0;  // the reward wallet as read when this entry first showed

  void start() override;
  void update() override;

  void BuyBtnPressed();
  void SelectPressed();

  bool owned() const;

  static void describe(TypeBuilder<CharacterSelection>& t);
};

}  // namespace cb
