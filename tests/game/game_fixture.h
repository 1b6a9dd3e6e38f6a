#pragma once
// A headless game: engine with an in-memory store, the game's scenes and statics at their
// launch values, a fixed seed and frame time.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/leaderboard.h"
#include "engine/platform/platform.h"
#include "engine/prefs/memory_preference_store.h"
#include "game/front_end/level_system.h"
#include "game/game_setup.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/pref_keys.h"
#include "game/services/ad_card_presenter.h"
#include "game/services/first_level_gate.h"
#include "game/services/services.h"
#include "game/saved_state/game_state.h"

namespace cb::test {

constexpr double kFrame = 1.0 / 60.0;

// Gives the engine adverts of its own, under the game's rule for them.
inline AdvertisingService& giveAdverts(Engine& engine, const AdvertisingOptions& options) {
  AdvertisingService& ads = engine.setService(std::make_shared<AdvertisingService>(engine, options, nullptr));
  holdInterstitialsUntilPlayed(engine);
  return ads;
}

// Advert cards that wait for the player and show at every request (no quiet start, no gap
// between them), consented to and started, for a player past a fresh install's first level.
inline void showWaitingAdvertCards(Engine& engine) {
  AdvertisingOptions options;
  options.mode = AdMode::Interactive;
  options.interstitialQuietStartSeconds = 0.0;
  options.interstitialMinGapSeconds = 0.0;
  AdvertisingService& ads = giveAdverts(engine, options);
  ads.setPresenter(std::make_unique<UiAdPresenter>(engine));
  ads.SetConsent(true);
  ads.StartService();
  engine.prefs().setInt(PrefKeys::levelPlayedThrough, 1);
}

// The game on an engine as the tests play it: adverts end by themselves.
inline void setUpTestGame(Engine& engine) {
  AdvertisingOptions ads;
  ads.mode = AdMode::Complete;
  giveAdverts(engine, ads);
  setUpGame(engine);
}

class GameTest : public ::testing::Test {
 protected:
  GameTest() : engine(std::make_unique<MemoryPreferenceStore>(), 7) {
    Log::setEcho(false);
    setUpTestGame(engine);
  }

  Input& input() { return Input::of(engine); }
  Audio& audio() { return Audio::of(engine); }
  AdvertisingService& advertising() { return AdvertisingService::of(engine); }
  Leaderboard& leaderboard() { return Leaderboard::of(engine); }
  Platform& platform() { return Platform::of(engine); }

  // Loads "Gameplay" for a level and runs the first frame, in which the set-up happens.
  void playLevel(int levelNo, int hero = 0) {
    gameState(engine).Level_No = levelNo;
    engine.prefs().setInt(PrefKeys::SelectedPlayer, hero);
    engine.scenes().loadNow("Gameplay");
    engine.frame(kFrame);
  }
  void frames(int n) { engine.runFrames(n, kFrame); }
  void seconds(double s) { engine.runSeconds(s, kFrame); }
  World& world() { return engine.world(); }
  GameObject* find(const char* path) { return world().findByPath(path).get(); }

  Engine engine;
};

}  // namespace cb::test
