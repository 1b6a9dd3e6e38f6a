// One hero bought in any picker is owned in all three: the showroom, the hero store and the
// carousel each read the keys the others write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "game/front_end/hero_ownership.h"
#include "game/front_end/player_selection.h"
#include "tests/game/hero_screens_fixture.h"

namespace cb::test {
namespace {

TEST(HeroOwnership, HeroZeroAlwaysAnyPickersKeyOtherwiseAndNoNegativeHero) {
  MemoryPreferenceStore store;
  EXPECT_TRUE(heroOwned(store, 0));
  EXPECT_FALSE(heroOwned(store, -1));
  for (int hero = 1; hero <= 6; ++hero) EXPECT_FALSE(heroOwned(store, hero)) << hero;
  store.setInt("PlayerLock1", 1);
  store.setInt("PurchasedCar2", 1);
  store.setInt("P4", 7);  // the carousel takes any non-zero value
  store.setInt("PlayerLock4", 2);  // the stores take only 1
  store.setInt("PurchasedCar5", 2);
  store.setString("PlayerLock6", "1");
  const std::vector<bool> owned{true, true, true, true, false, false, false};
  for (int hero = 0; hero <= 6; ++hero) EXPECT_EQ(heroOwned(store, hero), owned[static_cast<std::size_t>(hero)]) << hero;
  EXPECT_EQ(heroCardName(2), "3");
}

class EveryPicker : public HeroScreens, public ::testing::WithParamInterface<const char*> {};

// Hero 3 (card "4"), bought in the picker whose key is the parameter.
TEST_P(EveryPicker, ShowsAHeroBoughtInAnyPickerAsOwned) {
  engine.prefs().setInt("TotalCash", 100);
  engine.prefs().setInt("TotalReward", 100);
  engine.prefs().setInt(GetParam(), 1);
  openStore();

  ASSERT_TRUE(tap("StorePanel/Showroom/Hero4"));
  EXPECT_EQ(text("StorePanel/Showroom/CarPrice"), "Ready");
  EXPECT_FALSE(canvasShown("StorePanel/Showroom/Lock4"));
  EXPECT_TRUE(interactable("StorePanel/Showroom/Select"));
  EXPECT_FALSE(interactable("StorePanel/Showroom/Buy"));
  EXPECT_EQ(pref("SelectedPlayer"), 3);

  ASSERT_TRUE(tap("StorePanel/Showroom/HeroStoreTab"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap("StorePanel/HeroStore/Next"));
  EXPECT_FALSE(canvasShown("StorePanel/HeroStore/Stage/LockImage"));
  EXPECT_EQ(text("StorePanel/HeroStore/BuyButton/Label"), "Select");

  show(world().findByPath("MenuCanvas/StorePanel"), false);
  show(world().findByPath("MenuCanvas/PlayerSelection"), true);
  frames(1);
  auto& carousel = *world().findComponent<PlayerSelection>(true);
  carousel.characterNo = 4;
  frames(2);
  const std::string card = "PlayerSelection/Cards/4/";
  EXPECT_TRUE(canvasShown(card + "Select"));
  EXPECT_FALSE(canvasShown(card + "Locked")) << "never locked behind a price it was already paid";
  EXPECT_FALSE(canvasShown(card + "BuyBtn"));
}

INSTANTIATE_TEST_SUITE_P(BoughtIn, EveryPicker, ::testing::Values("PlayerLock3", "PurchasedCar3", "P4"));

}  // namespace
}  // namespace cb::test
