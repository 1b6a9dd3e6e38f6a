#include "game/front_end/daily_reward_offer.h"

#include "engine/core/game_object.h"
#include "engine/platform/calendar.h"
#include "game/front_end/store_manager.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/services/reward_note.h"

namespace cb {

bool DailyRewardOffer::offeredToday() const {
  return !prefs().hasKey(PrefKeys::DailyRewardDay) || prefs().getInt(PrefKeys::DailyRewardDay) != Calendar::of(engine()).today();
}

void DailyRewardOffer::start() { show(offer, offeredToday()); }

void DailyRewardOffer::Claim() {
  // A second press on the same day, however it came, pays nothing.
  if (!offeredToday()) {
    show(offer, false);
    return;
  }
  StoreManager* s = store.get();
  if (!s) return;
  // The day it was claimed, the store's flag and the coins in one write.
  s->payDailyReward({{PrefKeys::DailyRewardDay, Calendar::of(engine()).today()}});
  // The button says what it paid, then goes until tomorrow.
  notePaid(*this, "Claim", StoreManager::kDailyCoins, true);
  if (GameObject* button = offer.get(); button && !button->getComponent<RewardNote>()) show(offer, false);
}

void DailyRewardOffer::describe(TypeBuilder<DailyRewardOffer>& t) {
  t.op("Claim", &DailyRewardOffer::Claim).field("store", &DailyRewardOffer::store).field("offer", &DailyRewardOffer::offer);
}

}  // namespace cb
