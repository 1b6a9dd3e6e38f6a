#include "game/services/first_level_gate.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/settings.h"
#include "engine/prefs/preference_store.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {

bool levelPlayedThrough(const PreferenceStore& store) {
  return store.getInt(PrefKeys::levelPlayedThrough, 0) == 1 || store.getInt(PrefKeys::Addlevel, 0) > 1;
}

void notePlayedThrough(PreferenceStore& store) {
  if (store.getInt(PrefKeys::levelPlayedThrough, 0) == 1) return;
  if (!store.setInt(PrefKeys::levelPlayedThrough, 1)) {
    Log::warning("the first level played may be forgotten: " + store.savingProblem());
  }
}

std::string firstLevelHold(const PreferenceStore& store) {
  if (!Settings::get().ads.interstitialsWaitForFirstLevel || levelPlayedThrough(store)) return {};
  return "first play: no level played through yet on this install";
}

void holdInterstitialsUntilPlayed(AdvertisingService& ads) {
  ads.setInterstitialHold([]() -> std::string {
    if (!Engine::hasCurrent()) return {};
    return firstLevelHold(Engine::current().prefs());
  });
}

void PlayedThroughMark::onEnable() { notePlayedThrough(prefs()); }

}  // namespace cb
