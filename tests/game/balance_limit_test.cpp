// Coin balances and level numbers stop at the 32-bit limit: a win on a huge balance must not
// save it as a huge debt.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/combat/health_controller.h"
#include "game/gameplay/game_system.h"
#include "game/saved_state/saturating_add.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingAdd, StopsAtEitherLimit) {
  struct Case {
    std::int32_t value, change, expected;
  };
  // 2147483000 + 1000 would be 2147484000, which is past kMax (2147483647), so it stops there. The
  // last two rows add the opposite limits: the sum is -1, which fits, so it must come out exact
  // and not be clamped.
  const Case cases[] = {
      {100, 1000, 1100},  {2147483000, 1000, kMax}, {kMax, 1, kMax},    {kMax - 1, 1, kMax},
      {-250, 1000, 750},  {kMin + 10, -500, kMin},  {kMin, kMax, -1},   {kMax, kMin, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturatingAdd(c.value, c.change), c.expected) << c.value << " + " << c.change;
  }
}

class BalanceLimit : public GameTest {
 protected:
  GameSystem& hud() { return *world().findComponent<GameSystem>(true); }
  int cash() { return engine.prefs().getInt("TotalCash", 0); }
};

// The purse has room for 647 more coins and a win pays 1000, so the first payment already hits the
// limit. The second then starts from a full purse.
TEST_F(BalanceLimit, WinAndWatchedVideoStopAtTheLimit) {
  engine.prefs().setInt("TotalCash", 2147483000);
  playLevel(2);
  hud().LevelComplete();
  EXPECT_EQ(cash(), kMax);
  hud().CompleteMethod(true, "house");
  EXPECT_EQ(cash(), kMax);
}

// Winning the highest possible level would normally move the frontier on by one, which does not
// fit. Both saved numbers must stay put, while the 1000 coins for the win are still paid.
TEST_F(BalanceLimit, FrontierAtTheLimitStaysThere) {
  engine.prefs().setInt("Addlevel", kMax);
  playLevel(kMax);
  hud().LevelComplete();
  EXPECT_EQ(engine.prefs().getInt("level", 0), kMax);
  EXPECT_EQ(engine.prefs().getInt("Addlevel", 0), kMax);
  EXPECT_EQ(cash(), 1000);
}

// Saved numbers at a limit (kept for years, or a damaged store) meet every place that adds to
// them: the menu's free coins, the settings' volume steps, the launch count, the level index.
TEST_F(BalanceLimit, SavedNumbersAtTheLimitStayThereThroughTheFrontEnd) {
  struct Case {
    const char* scene;
    const char* key;
    std::int32_t saved;
    const char* component;
    const char* op;
    ValueList args;
    std::int32_t expected;
  };
  // Balances and the launch count stop at kMax. Volumes have a narrower range, so a damaged value
  // is pulled back into 0 to 100 by a single step: kMax goes to 100 and kMin to 0.
  const Case cases[] = {
      {"MenuScene", "TotalCash", kMax - 100, "InAppControler", "OnClickShareApp", {}, kMax},
      {"MenuScene", "TotalCash", kMax, "InAppControler", "CompleteMethod", {Value(true), Value("house")}, kMax},
      {"MenuScene", "TotalCash", kMax, "InAppControler", "OnClickFaceBook", {}, kMax},
      {"MenuScene", "MusicVolume", kMax, "DesktopSettings", "MusicVolumeUp", {}, 100},
      {"MenuScene", "EffectsVolume", kMin, "DesktopSettings", "EffectsVolumeDown", {}, 0},
      {"ConsentScene", "appStartedNumber", kMax, "testGdpr", "loadscenes", {}, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + "." + c.op + " on " + c.key);
    // Saved before the scene loads, so that components reading the value as they start see the
    // extreme number. Each case reloads its scene and gets fresh components.
    engine.prefs().setInt(c.key, c.saved);
    engine.scenes().loadNow(c.scene);
    frames(2);
    const auto found = world().findComponentsByTypeName(c.component, true);
    ASSERT_FALSE(found.empty());
    std::string error;
    ASSERT_TRUE(found.front()->callOperation(c.op, c.args, error)) << error;
    EXPECT_EQ(engine.prefs().getInt(c.key, 0), c.expected);
  }
}

// Turning a level number into an index by subtracting one would overflow at kMin, which is
// undefined for signed integers. Opening the screen must get through its start-up and leave the
// saved number as it was.
TEST_F(BalanceLimit, ALevelIndexOpenedOnTheLowestLevelNumberMarksNothing) {
  engine.prefs().setInt("currentLevel", kMin);
  engine.scenes().loadNow("MenuScene");
  frames(1);
  const auto found = world().findComponentsByTypeName("LevelIndex", true);
  ASSERT_FALSE(found.empty());
  found.front()->gameObject().setActive(true);
  frames(2);
  EXPECT_EQ(engine.prefs().getInt("currentLevel", 0), kMin);
}

TEST_F(BalanceLimit, AnEnemysRewardOnAFullPurseStopsAtTheLimit) {
  // This leaves room for one more, and the check below that the reward exceeds 1 guarantees that
  // the kill really would overflow.
  engine.prefs().setInt("TotalReward", kMax - 1);
  playLevel(1);
  const auto enemies = world().findAllWithTag("Enemy");
  ASSERT_FALSE(enemies.empty());
  auto* health = enemies.front()->getComponent<HealthController>();
  ASSERT_NE(health, nullptr);
  ASSERT_GT(health->reward, 1);
  // Enough damage to kill in one blow; the reward is saved during this call, as no frame runs
  // before it is read.
  health->HealthDeduct(100000.0f);
  ASSERT_TRUE(health->isDead);
  EXPECT_EQ(engine.prefs().getInt("TotalReward", 0), kMax);
}

}  // namespace
}  // namespace cb::test
