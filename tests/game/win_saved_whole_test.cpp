// A win changes several saved keys (the coins, the ladder's frontier, the mission screens'
// progress). The app killed at any moment of it leaves all of that change or none.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/leaderboard.h"
#include "engine/platform/platform.h"
#include "game/front_end/level_system.h"
#include "game/game_setup.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/saved_state/pref_keys.h"
#include "game/services/services.h"
#include "tests/game/game_fixture.h"
#include "tests/game/killed_mid_action.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The last level of mission 1, as the frontier: its win moves every progress key.
void seedBeforeLevel10(PreferenceStore& store) {
  store.setInt(PrefKeys::level, 10);
  store.setInt(PrefKeys::Addlevel, 10);
  store.setInt(PrefKeys::TotalCash, 500);
  store.setInt(PrefKeys::currentLevel, 10);
  store.setInt(PrefKeys::currentMission, 1);
  store.setInt(PrefKeys::SelectedPlayer, 0);
}

void winLevel10(std::unique_ptr<PreferenceStore> store) {
  Log::setEcho(false);
  Engine engine(std::move(store), 7);
  giveAdverts(engine, AdvertisingOptions{});
  setUpGame(engine);
  gameState(engine).Level_No = 10;
  engine.scenes().loadNow("Gameplay");
  engine.frame(kFrame);
  gameState(engine).gameplayHandler->End();
}

TEST(WinSavedWhole, AKillAnywhereInTheWinLeavesAllOfItOrNone) {
  Log::setEcho(false);
  int sawWon = 0;
  int sawNone = 0;
  const int writes = killBeforeEachWrite(seedBeforeLevel10, winLevel10, [&](const PreferenceStore& s, int) {
    const bool paid = s.getInt(PrefKeys::TotalCash) == 1500;
    const bool opened = s.getInt(PrefKeys::level) == 11 && s.getInt(PrefKeys::Addlevel) == 11;
    const bool missions = s.getInt(PrefKeys::currentLevel) == 11 && s.getInt(PrefKeys::currentMission) == 2;
    EXPECT_TRUE(paid == opened && opened == missions)
        << "coins " << s.getInt(PrefKeys::TotalCash) << ", level " << s.getInt(PrefKeys::level) << ", Addlevel "
        << s.getInt(PrefKeys::Addlevel) << ", currentLevel " << s.getInt(PrefKeys::currentLevel)
        << ", currentMission " << s.getInt(PrefKeys::currentMission);
    ++(paid ? sawWon : sawNone);
  });
  ASSERT_GE(writes, 1);
  EXPECT_GE(sawNone, 1);  // killed before the win's write
}

}  // namespace
}  // namespace cb::test
