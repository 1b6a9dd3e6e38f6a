// The proof itself must see a torn action, or a test built on it proves nothing.
#include "tests/game/killed_mid_action.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace cb::test {
namespace {

void seedCoins(PreferenceStore& store) { store.setInt("TotalCash", 5000); }

// Whole: coins taken and the hero owned, or neither.
void expectWholeOrNone(const PreferenceStore& store, bool& sawTorn) {
  const bool paid = store.getInt("TotalCash") == 2000;
  const bool owned = store.getInt("PlayerLock3") == 1;
  if (paid != owned) sawTorn = true;
}

TEST(KilledMidAction, TwoSeparateWritesAreSeenTornAndOneSetManyNever) {
  Log::setEcho(false);
  bool torn = false;
  const int separate = killBeforeEachWrite(
      seedCoins,
      [](std::unique_ptr<PreferenceStore> store) {
        store->setInt("TotalCash", 2000);
        store->setInt("PlayerLock3", 1);
      },
      [&](const PreferenceStore& store, int) { expectWholeOrNone(store, torn); });
  EXPECT_EQ(separate, 2);
  EXPECT_TRUE(torn);

  torn = false;
  const int together = killBeforeEachWrite(
      seedCoins,
      [](std::unique_ptr<PreferenceStore> store) {
        store->setMany({{"TotalCash", PrefValue{2000}}, {"PlayerLock3", PrefValue{1}}});
      },
      [&](const PreferenceStore& store, int) { expectWholeOrNone(store, torn); });
  EXPECT_EQ(together, 1);
  EXPECT_FALSE(torn);
}

}  // namespace
}  // namespace cb::test
