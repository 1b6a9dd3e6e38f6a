// A fresh install meets the game before its adverts: no interstitial until a first level has
// been played through, won or lost; from then on, on this install, the service's own caps
// decide. Rewarded videos never wait for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/advertising_service.h"
#include "engine/platform/settings.h"
#include "game/gameplay/game_system.h"
#include "game/services/first_level_gate.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

class FirstLevelAdverts : public GameTest {
 protected:
  FirstLevelAdverts() {
    advertising().SetConsent(true);
    advertising().StartService();
  }
  GameSystem& hud() { return *world().findComponent<GameSystem>(true); }
  // The pause screen's way home: the level is left, not played through.
  const AdRecord& leaveMidLevel() {
    playLevel(2);
    seconds(61.0);  // past the quiet start of the run
    hud().GotoHome();
    return advertising().records().back();
  }
};

TEST_F(FirstLevelAdverts, NoneUntilALevelIsWonOrLostThenTheyShow) {
  struct Case {
    const char* how;
    std::function<void(GameSystem&)> end;
  };
  const Case cases[] = {
      {"won", [](GameSystem& h) { h.LevelComplete(); }},
      {"lost", [](GameSystem& h) { h.LevelFailed(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    engine.prefs().setInt(PrefKeys::levelPlayedThrough, 0);
    const AdRecord& refused = leaveMidLevel();
    EXPECT_FALSE(refused.shown);
    EXPECT_NE(refused.why.find("first play"), std::string::npos) << refused.why;

    playLevel(2);
    c.end(hud());
    frames(1);
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::levelPlayedThrough, 0), 1) << "saved for later runs";
    hud().GotoHome();
    EXPECT_TRUE(advertising().records().back().shown) << advertising().records().back().why;
    seconds(200.0);  // the card closes by itself; the next is three minutes of play away
  }
}

TEST_F(FirstLevelAdverts, ASettingTurnsTheWaitOff) {
  SettingsData settings = Settings::of(engine).get();
  settings.ads.interstitialsWaitForFirstLevel = false;
  Settings::of(engine).set(settings);
  EXPECT_TRUE(leaveMidLevel().shown);
}

TEST(FirstLevelHold, ASaveWithProgressHasPlayedAlready) {
  struct Case {
    const char* save;
    const char* key;
    int value;
    bool holds;
  };
  const Case cases[] = {
      {"fresh install", nullptr, 0, true},
      {"first level won before this key existed", "Addlevel", 2, false},
      {"level 1 still the frontier", "Addlevel", 1, true},
      {"a level played through", "levelPlayedThrough", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    MemoryPreferenceStore store;
    if (c.key) store.setInt(c.key, c.value);
    EXPECT_EQ(!firstLevelHold(store, AdSettings{}).empty(), c.holds);
  }
}

}  // namespace
}  // namespace cb::test
