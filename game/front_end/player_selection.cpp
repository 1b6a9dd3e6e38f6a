/*
 * Keeps one hero of the carousel visible. The arrow handlers change only characterNo; the next
 * update applies it to the entries and arrows.
 */
#include "game/front_end/player_selection.h"

#include <cstddef>

#include "engine/core/game_object.h"

namespace cb {

void PlayerSelection::start() {
  characterNo = 1;
  showOnly(0);
  show(MenuWallet, true);
}

void PlayerSelection::update() {
  // A number outside 1 to 6 leaves the entries and arrows as they are.
  if (characterNo < 1 || characterNo > kHeroes) return;
  // characterNo counts from 1 and the list from 0, so hero 3 is entry 2.
  showOnly(characterNo - 1);
  show(leftBtn, characterNo > 1);
  show(rightBtn, characterNo < kHeroes);
}

void PlayerSelection::leftBtnPressed() {
  if (characterNo > 1) --characterNo;
}

void PlayerSelection::rightBtnPressed() {
  // Stops at kHeroes, not at the list's size: 5 becomes 6, and 6 stays.
  if (characterNo <= kHeroes - 1) ++characterNo;
}

void PlayerSelection::showOnly(int entry) {
  for (std::size_t i = 0; i < Characters.size(); ++i) show(Characters[i], static_cast<int>(i) == entry);
}

void PlayerSelection::describe(TypeBuilder<PlayerSelection>& t) {
  t.op("leftBtnPressed", &PlayerSelection::leftBtnPressed)
      .op("rightBtnPressed", &PlayerSelection::rightBtnPressed)
      .field("Characters", &PlayerSelection::Characters)
      .field("characterNo", &PlayerSelection::characterNo)
      .field("leftBtn", &PlayerSelection::leftBtn)
      .field("rightBtn", &PlayerSelection::rightBtn)
      .field("MenuWallet", &PlayerSelection::MenuWallet);
}

}  // namespace cb
