#include "game/front_end/character_selection.h"

#include "engine/core/game_object.h"
#include "game/front_end/hero_ownership.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_data.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"
#include "game/saved_state/game_state.h"

namespace cb {

bool CharacterSelection::owned() const {
  // Its own card key, or the hero bought in another picker.
  return prefs().getInt(PrefKeys::Card(gameObject().name()), 0) != 0 || heroOwned(prefs(), PlayerIndex);
}

void CharacterSelection::start() { cash = GameData::GetRewardCoin(prefs()); }

void CharacterSelection::update() {
  if (owned()) {
    show(Select, true);
    show(BuyBtn, false);
    show(PriceText, false);
    show(Locked, false);
    return;
  }
  show(BuyBtn, true);
  show(Locked, cash < price);
  show(Select, false);
}

void CharacterSelection::BuyBtnPressed() {
  // The balance now, not the one the lock was drawn from: an earlier purchase in this
  // visit may have spent it.
  if (owned()) return;  // never sold twice
  const int balance = GameData::GetRewardCoin(prefs());
  if (balance < price) return;
  // The card and its price are one change: a crash keeps both or neither.
  prefs().setMany({{PrefKeys::Card(gameObject().name()), 1}, {GameData::TotalReward, saturatingAdd(balance, -price)}});
  show(BuyBtn, false);
  show(Select, true);
  show(PriceText, false);
}

void CharacterSelection::SelectPressed() {
  gameState(*this).constants.selectedCharacter = PlayerIndex;
  // The hero chosen here is the one played, once it is the player's.
  if (owned() && PlayerIndex >= 0) prefs().setInt(PrefKeys::SelectedPlayer, PlayerIndex);
  show(MissionSelectionScreen, true);
  show(PlayerSelectionScreen, false);
}

void CharacterSelection::describe(TypeBuilder<CharacterSelection>& t) {
  t.op("BuyBtnPressed", &CharacterSelection::BuyBtnPressed)
      .op("SelectPressed", &CharacterSelection::SelectPressed)
      .field("BuyBtn", &CharacterSelection::BuyBtn)
      .field("PriceText", &CharacterSelection::PriceText)
      .field("Locked", &CharacterSelection::Locked)
      .field("Select", &CharacterSelection::Select)
      .field("PlayerSelectionScreen", &CharacterSelection::PlayerSelectionScreen)
      .field("MissionSelectionScreen", &CharacterSelection::MissionSelectionScreen)
      .field("PlayerIndex", &CharacterSelection::PlayerIndex)
      .field("price", &CharacterSelection::price)
      .field("cash", &CharacterSelection::cash);
}

}  // namespace cb
