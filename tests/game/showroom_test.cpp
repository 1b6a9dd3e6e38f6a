// The showroom: browsing with its wrap-around, "SelectedPlayer" written on show, buying,
// the not-enough-coins notice, confirming, and the video reward.
#include <gtest/gtest.h>

#include "engine/platform/advertising_service.h"
#include "game/front_end/store_system.h"
#include "tests/game/hero_screens_fixture.h"

namespace cb::test {
namespace {

class Showroom : public HeroScreens {
 protected:
  StoreSystem& room() { return *world().findComponent<StoreSystem>(true); }
  static std::string at(const std::string& child) { return "StorePanel/Showroom/" + child; }
  int modelShown() {
    int found = -1;
    for (int i = 0; i < 6; ++i) {
      if (shown("StoreElements/" + std::string(heroNameFor(i)))) {
        EXPECT_EQ(found, -1) << "two models on the stand";
        found = i;
      }
    }
    return found;
  }
  static const char* heroNameFor(int i) {
    static const char* names[] = {"Rook", "Vega", "Tank", "Jinx", "Blaze", "Shade"};
    return names[i];
  }
};

TEST_F(Showroom, FreshInstallShowsTheFirstHeroReadyAndOthersWithPriceAndLock) {
  openStore();
  ASSERT_TRUE(tap(at("Hero1")));
  EXPECT_EQ(text(at("CarPrice")), "Ready");
  EXPECT_TRUE(interactable(at("Select")));
  EXPECT_FALSE(interactable(at("Buy")));
  EXPECT_EQ(pref("PurchasedCar0"), 1);
  EXPECT_EQ(pref("UnlockCar"), 1);

  ASSERT_TRUE(tap(at("Hero3")));
  EXPECT_EQ(pref("SelectedPlayer"), 2) << "written on show, owned or not";
  EXPECT_EQ(text(at("CarPrice")), "3000");
  EXPECT_TRUE(canvasShown(at("Lock3")));
  EXPECT_TRUE(interactable(at("Buy")));
  EXPECT_FALSE(interactable(at("Select")));
  EXPECT_EQ(modelShown(), 2);
  EXPECT_TRUE(canvasShown(at("Info3")));
  EXPECT_FALSE(canvasShown(at("Info1")));
}

TEST_F(Showroom, TheDirectButtonOfTheHeroOnShowIsMarkedHoweverItCameOnShow) {
  auto marked = [&] {
    int found = -1;
    for (int i = 0; i < 6; ++i) {
      if (canvasShown(at("Hero" + std::to_string(i + 1) + "/Shown"))) {
        EXPECT_EQ(found, -1) << "two heroes marked";
        found = i;
      }
    }
    return found;
  };
  openStore();
  EXPECT_EQ(marked(), 0);
  ASSERT_TRUE(tap(at("PrevCar")));
  frames(1);
  EXPECT_EQ(marked(), 5);
  ASSERT_TRUE(tap(at("Hero3")));
  frames(1);
  EXPECT_EQ(marked(), 2);
}

TEST_F(Showroom, NextAndPreviousWrapAroundAndTheDirectButtonsLeaveTheCursor) {
  openStore();
  ASSERT_TRUE(tap(at("PrevCar")));
  EXPECT_EQ(modelShown(), 5);
  EXPECT_EQ(pref("SelectedPlayer"), 5);
  ASSERT_TRUE(tap(at("NextCar")));
  EXPECT_EQ(modelShown(), 0);
  EXPECT_EQ(pref("SelectedPlayer"), 0);
  ASSERT_TRUE(tap(at("Hero4")));  // moves what is shown, not the cursor
  ASSERT_TRUE(tap(at("NextCar")));
  EXPECT_EQ(modelShown(), 1);
}

TEST_F(Showroom, BuysAtExactlyThePriceThenConfirmsIntoTheLevelSelection) {
  engine.prefs().setInt("TotalCash", 1500);
  openStore();
  ASSERT_TRUE(tap(at("Hero2")));
  ASSERT_TRUE(tap(at("Buy")));
  EXPECT_EQ(pref("TotalCash", -1), 0);
  EXPECT_EQ(pref("PurchasedCar1"), 1);
  EXPECT_EQ(text(at("CarPrice")), "Ready");
  EXPECT_EQ(text(at("Header/Coins")), "0");
  EXPECT_FALSE(canvasShown(at("Lock2")));
  ASSERT_TRUE(tap(at("Select")));
  EXPECT_EQ(pref("SelectedCar"), 1);
  EXPECT_TRUE(canvasShown("LevelSelection"));
  EXPECT_FALSE(canvasShown("StorePanel"));
}

TEST_F(Showroom, TooFewCoinsBuyNothingAndShowTheNoticeForTwoSeconds) {
  engine.prefs().setInt("TotalCash", 1499);
  openStore();
  ASSERT_TRUE(tap(at("Hero2")));
  ASSERT_TRUE(tap(at("Buy")));
  EXPECT_EQ(pref("TotalCash"), 1499);
  EXPECT_EQ(pref("PurchasedCar1"), 0);
  EXPECT_TRUE(canvasShown(at("NotEnoughCash")));
  seconds(1.9);
  EXPECT_TRUE(canvasShown(at("NotEnoughCash")));
  seconds(0.2);
  EXPECT_FALSE(canvasShown(at("NotEnoughCash")));
}

TEST_F(Showroom, BalanceTextCatchesUpWithinAFrameAndTheVideoPays500) {
  engine.prefs().setInt("TotalCash", 40);
  advertising().SetConsent(true);
  advertising().StartService();
  openStore();
  EXPECT_EQ(text(at("Header/Coins")), "40");
  engine.prefs().setInt("TotalCash", 90);  // a change made elsewhere
  frames(2);
  EXPECT_EQ(text(at("Header/Coins")), "90");
  ASSERT_TRUE(tap(at("WatchVideo")));  // adverts here play to the end
  seconds(40.0);
  EXPECT_EQ(pref("TotalCash"), 590);
  EXPECT_EQ(pref("coin"), 1);
}

TEST_F(Showroom, BackReturnsToTheMainMenu) {
  openStore();
  ASSERT_TRUE(tap(at("Header/BackButton")));
  EXPECT_FALSE(canvasShown("StorePanel"));
  EXPECT_TRUE(canvasShown("MenuPanel"));
}

}  // namespace
}  // namespace cb::test
