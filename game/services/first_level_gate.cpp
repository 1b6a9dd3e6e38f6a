/*
 * Decides whether interstitials must wait, from two saved numbers and one setting. End screens
 * write the flag through `PlayedThroughMark`, and the advert service reads it back through the
 * function installed here. That function works out its answer at each call, so a newly saved flag
 * lifts the wait without installing it again.
 */
#include "game/services/first_level_gate.h"

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/settings.h"
#include "engine/prefs/preference_store.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {

// Either value is enough: with no flag, a saved `Addlevel` of 2 counts as played, while 1 does
// not.
bool levelPlayedThrough(const PreferenceStore& store) {
  return store.getInt(PrefKeys::levelPlayedThrough, 0) == 1 || store.getInt(PrefKeys::Addlevel, 0) > 1;
}

void notePlayedThrough(PreferenceStore& store) {
  if (store.getInt(PrefKeys::levelPlayedThrough, 0) == 1) return;
  if (!store.setInt(PrefKeys::levelPlayedThrough, 1)) {
    Log::warning("the first level played may be forgotten: " + store.savingProblem());
  }
}

std::string firstLevelHold(const PreferenceStore& store, const AdSettings& ads) {
  if (!ads.interstitialsWaitForFirstLevel || levelPlayedThrough(store)) return {};
  return "first play: no level played through yet on this install";
}

void holdInterstitialsUntilPlayed(Engine& engine) {
  // The service is the engine's and goes with it, so the engine is there whenever it asks.
  AdvertisingService::of(engine).setInterstitialHold([&engine] { return firstLevelHold(engine.prefs(), Settings::of(engine).get().ads); });
}

void PlayedThroughMark::onEnable() { notePlayedThrough(prefs()); }

}  // namespace cb
