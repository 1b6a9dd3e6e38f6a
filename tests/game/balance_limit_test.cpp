// Coin balances and level numbers stop at the 32-bit limit: a win on a huge balance must not
// save it as a huge debt.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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

TEST_F(BalanceLimit, WinAndWatchedVideoStopAtTheLimit) {
  engine.prefs().setInt("TotalCash", 2147483000);
  playLevel(2);
  hud().LevelComplete();
  EXPECT_EQ(cash(), kMax);
  hud().CompleteMethod(true, "house");
  EXPECT_EQ(cash(), kMax);
}

TEST_F(BalanceLimit, FrontierAtTheLimitStaysThere) {
  engine.prefs().setInt("Addlevel", kMax);
  playLevel(kMax);
  hud().LevelComplete();
  EXPECT_EQ(engine.prefs().getInt("level", 0), kMax);
  EXPECT_EQ(engine.prefs().getInt("Addlevel", 0), kMax);
  EXPECT_EQ(cash(), 1000);
}

}  // namespace
}  // namespace cb::test
