#include "game/front_end/daily_reward_offer.h"

#include "engine/core/game_object.h"
#include "engine/platform/calendar.h"
#include "game/front_end/store_manager.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {

bool DailyRewardOffer::offeredToday() const {
  return !prefs().hasKey(PrefKeys::DailyRewardDay) || prefs().getInt(PrefKeys::DailyRewardDay) != Calendar::today();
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
  prefs().setInt(PrefKeys::DailyRewardDay, Calendar::today());
  s->DailyReward();
  show(offer, false);
}

void DailyRewardOffer::describe(TypeBuilder<DailyRewardOffer>& t) {
  t.op("Claim", &DailyRewardOffer::Claim).field("store", &DailyRewardOffer::store).field("offer", &DailyRewardOffer::offer);
}

}  // namespace cb
