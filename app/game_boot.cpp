#include "app/game_boot.h"

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/advertising_service.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/resources/resources.h"
#include "game/front_end/level_system.h"
#include "game/game_setup.h"
#include "game/saved_state/pref_keys.h"
#include "game/services/services.h"

namespace cb {

GameBoot::GameBoot(const Options& options, const std::optional<std::filesystem::path>& dataDir,
                   std::uint64_t seed) {
  if (options.assetsDir) Resources::setRoot(*options.assetsDir);

  std::unique_ptr<PreferenceStore> store;
  if (dataDir) {
    store = openPreferenceStore(*dataDir);
  } else {
    store = std::make_unique<MemoryPreferenceStore>();
  }
  engine_ = std::make_unique<Engine>(std::move(store), seed);
  engine_->addEndOfFrameHook([] { Input::current().endFrame(); });

  // The game plays as after start-up on a later start: consent is on record and the
  // advertising service runs. Without a data folder its answer lives in memory. The service
  // comes first so the game's set-up can give it the cards to draw with.
  AdvertisingOptions ads = AdvertisingOptions::fromSettings();
  if (options.adsMode) ads.mode = *adModeFromName(*options.adsMode);
  setAdvertising(std::make_unique<AdvertisingService>(ads, dataDir));
  advertising().SetConsent(true);
  advertising().StartService();
  setUpGame(*engine_);

  LevelSystem::Level_No = options.level;
  if (options.hero) engine_->prefs().setInt(PrefKeys::SelectedPlayer, *options.hero);
}

GameBoot::~GameBoot() {
  // The service goes before the engine whose frames it hooks into.
  setAdvertising(nullptr);
  engine_.reset();
}

}  // namespace cb
