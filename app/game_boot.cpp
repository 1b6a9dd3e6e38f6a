#include "app/game_boot.h"

#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/autopilot/autopilot.h"
#include "engine/runtime/engine.h"
#include "engine/input/input.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/settings.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/resources/resources.h"
#include "engine/core/log.h"
#include "game/front_end/desktop_settings.h"
#include "game/front_end/level_system.h"
#include "game/game_setup.h"
#include "game/saved_state/audio_switch.h"
#include "game/saved_state/pref_keys.h"
#include "game/scenes/scene_names.h"
#include "game/services/services.h"
#include "game/saved_state/game_state.h"

namespace cb {

GameBoot::GameBoot(const Options& options, const std::optional<std::filesystem::path>& dataDir,
                   std::uint64_t seed) {
  std::unique_ptr<PreferenceStore> store;
  if (dataDir) {
    store = openPreferenceStore(*dataDir);
  } else {
    store = std::make_unique<MemoryPreferenceStore>();
  }
  engine_ = std::make_unique<Engine>(std::move(store), seed);
  if (options.assetsDir) Resources::of(*engine_).setRoot(*options.assetsDir);
  engine_->addEndOfFrameHook([&input = Input::of(*engine_)] { input.endFrame(); });

  // Without a data folder the game plays as after start-up on a later start: consent is on
  // record (in memory) and the advertising service runs. A data folder is an install: with
  // no answer on file the splash asks; with one, the service runs from the start, as the
  // splash would have it, even when the run skips the splash. The service comes first so
  // the game's set-up can give it the cards to draw with.
  AdvertisingOptions ads = AdvertisingOptions::fromSettings(Settings::of(*engine_).get().ads);
  if (options.adsMode) ads.mode = *adModeFromName(*options.adsMode);
  AdvertisingService& adverts = engine_->setService(std::make_shared<AdvertisingService>(*engine_, ads, dataDir));
  if (!dataDir || adverts.HasConsentAnswer()) {
    adverts.SetConsent(true);
    adverts.StartService();
  }
  setUpGame(*engine_);
  DesktopPrefs::read(engine_->prefs()).applyVolumes(Audio::of(*engine_));
  // Audio switched off in an earlier run stays off from the first frame, whichever scene
  // the run starts in.
  Audio::of(*engine_).setPaused(audioSwitchedOff(engine_->prefs()));

  gameState(*engine_).Level_No = options.level;
  if (options.hero) engine_->prefs().setInt(PrefKeys::SelectedPlayer, *options.hero);
  // It writes the input at the start of each frame, after the edges of the last were cleared.
  if (options.autopilot) Autopilot::of(*engine_).setOn(true);
}

std::string GameBoot::startScene(const Options& options, bool window) const {
  if (options.scene) {
    if (engine_->scenes().hasScene(*options.scene)) return *options.scene;
    Log::warning("--scene " + *options.scene + " is not a scene; starting as usual");
  }
  // The autopilot plays levels, not menus: it starts in one.
  if (!window || options.levelChosen || options.autopilot) return SceneNames::Gameplay;
  return SceneNames::Splash;
}

GameBoot::~GameBoot() { engine_.reset(); }

}  // namespace cb
