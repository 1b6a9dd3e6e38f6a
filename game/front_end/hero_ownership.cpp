#include "game/front_end/hero_ownership.h"

#include "engine/prefs/preference_store.h"
#include "game/saved_state/pref_keys.h"

namespace cb {

std::string heroCardName(int heroIndex) { return std::to_string(static_cast<long long>(heroIndex) + 1); }

bool heroOwned(const PreferenceStore& store, int heroIndex) {
  if (heroIndex < 0) return false;
  if (heroIndex == 0) return true;
  // Each key read as the picker that writes it reads it.
  return store.getInt(PrefKeys::PlayerLock(heroIndex), 0) == 1 ||
         store.getInt(PrefKeys::PurchasedCar(heroIndex), 0) == 1 ||
         store.getInt(PrefKeys::Card(heroCardName(heroIndex)), 0) != 0;
}

}  // namespace cb
