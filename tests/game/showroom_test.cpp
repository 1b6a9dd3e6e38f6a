// The showroom: browsing with its wrap-around, "SelectedPlayer" written for an owned hero
// only, the lock marks, the look on the stand, buying, the not-enough-coins notice,
// confirming, and the video reward.
#include <gtest/gtest.h>

#include "engine/platform/advertising_service.h"
#include <vector>

#include "game/front_end/store_system.h"
#include "game/scenes/hero_outfit.h"
#include "tests/game/hero_screens_fixture.h"

namespace cb::test {
namespace {

// Heroes are numbered two ways here: the preferences and modelShown count from 0, while the
// scene's Hero, Lock and Info objects count from 1. So PurchasedCar1 goes with the button Hero2
// and the mark Lock2.
class Showroom : public HeroScreens {
 protected:
  // The search result is dereferenced unchecked, so call this only while the world holds a
  // StoreSystem.
  StoreSystem& room() { return *world().findComponent<StoreSystem>(true); }
  static std::string at(const std::string& child) { return "StorePanel/Showroom/" + child; }
  // All six models are looked at instead of stopping at the first hit, so a model left behind by
  // the previous hero fails the test. Gives the 0-based index, or -1 when the stand is empty.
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
  // The index must be 0 to 5; nothing checks it. The order has to match the buttons Hero1 to
  // Hero6, since modelShown turns a position in this table into the hero's index.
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
  EXPECT_EQ(text(at("CarPrice")), "3000");
  EXPECT_TRUE(canvasShown(at("Lock3")));
  EXPECT_TRUE(interactable(at("Buy")));
  EXPECT_FALSE(interactable(at("Select")));
  EXPECT_EQ(modelShown(), 2);
  EXPECT_TRUE(canvasShown(at("Info3")));
  EXPECT_FALSE(canvasShown(at("Info1")));
}

TEST_F(Showroom, TheDirectButtonOfTheHeroOnShowIsMarkedHoweverItCameOnShow) {
  // Works like modelShown, but reads the mark on each direct button: a 0-based index, -1 for none,
  // and a failure when two are marked.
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
  // One step back from index 0 wraps to 5, which is the button Hero6.
  EXPECT_EQ(marked(), 5);
  ASSERT_TRUE(tap(at("Hero3")));
  frames(1);
  EXPECT_EQ(marked(), 2);
}

TEST_F(Showroom, NextAndPreviousWrapAroundAndTheDirectButtonsLeaveTheCursor) {
  openStore();
  ASSERT_TRUE(tap(at("PrevCar")));
  EXPECT_EQ(modelShown(), 5);
  ASSERT_TRUE(tap(at("NextCar")));
  EXPECT_EQ(modelShown(), 0);
  ASSERT_TRUE(tap(at("Hero4")));  // moves what is shown, not the cursor
  // The cursor is still at 0 after the Hero4 press, so this step leads to 1. Had the press moved
  // the cursor to 3, the model shown would be 4.
  ASSERT_TRUE(tap(at("NextCar")));
  EXPECT_EQ(modelShown(), 1);
}

TEST_F(Showroom, BuysAtExactlyThePriceThenConfirmsIntoTheLevelSelection) {
  // Exactly the price of the second hero, so a purchase that demanded more than the price would
  // fail here.
  engine.prefs().setInt("TotalCash", 1500);
  openStore();
  ASSERT_TRUE(tap(at("Hero2")));
  ASSERT_TRUE(tap(at("Buy")));
  // With -1 as the fallback, a 0 can only be a stored balance, not a missing key.
  EXPECT_EQ(pref("TotalCash", -1), 0);
  EXPECT_EQ(pref("PurchasedCar1"), 1);
  EXPECT_EQ(pref("SelectedPlayer"), 1) << "the hero bought on show is the one played";
  EXPECT_EQ(text(at("CarPrice")), "Ready");
  EXPECT_EQ(text(at("Header/Coins")), "0");
  EXPECT_FALSE(canvasShown(at("Lock2")));
  ASSERT_TRUE(tap(at("Select")));
  // SelectedPlayer was already 1 before the confirming press; SelectedCar is the key looked at
  // after it.
  EXPECT_EQ(pref("SelectedCar"), 1);
  EXPECT_TRUE(canvasShown("LevelSelection"));
  EXPECT_FALSE(canvasShown("StorePanel"));
}

TEST_F(Showroom, OnlyAnOwnedHeroOnShowBecomesTheOnePlayed) {
  // Either key makes a hero owned: PlayerLock3 here, or PurchasedCar3 from a purchase in the
  // showroom. Both mean index 3, the button Hero4.
  engine.prefs().setInt("PlayerLock3", 1);  // bought in the hero store
  openStore();
  ASSERT_TRUE(tap(at("Hero6")));  // 8000 coins, not owned
  EXPECT_EQ(pref("SelectedPlayer"), 0);
  ASSERT_TRUE(tap(at("Header/BackButton")));
  EXPECT_EQ(pref("SelectedPlayer"), 0) << "browsing a locked hero and going back hands nothing over";
  room().SelectedCar();  // its select button is not pressable: a call by name changes nothing either
  EXPECT_EQ(pref("SelectedPlayer"), 0);
  EXPECT_FALSE(engine.prefs().hasKey("SelectedCar"));

  // The back button has hidden the panel. It is put up again in the same world, so the second
  // visit starts from what the first one left in the preferences.
  show(world().findByPath("MenuCanvas/StorePanel"), true);
  frames(1);
  ASSERT_TRUE(tap(at("Hero4")));
  EXPECT_EQ(pref("SelectedPlayer"), 3);
  EXPECT_EQ(text(at("CarPrice")), "Ready");
  EXPECT_TRUE(interactable(at("Select")));
  EXPECT_FALSE(interactable(at("Buy")));
  ASSERT_TRUE(tap(at("Hero6")));
  EXPECT_EQ(pref("SelectedPlayer"), 3) << "the last owned hero shown stays the choice";
}

TEST_F(Showroom, TheLockMarkFollowsTheHeroOnShow) {
  engine.prefs().setInt("PurchasedCar2", 1);
  // Collects every lock on screen by its 1-based number, so a lock that stays behind from the
  // previous hero shows up as an extra entry.
  auto locksShown = [&] {
    std::vector<int> v;
    for (int i = 1; i <= 6; ++i) {
      if (canvasShown(at("Lock" + std::to_string(i)))) v.push_back(i);
    }
    return v;
  };
  openStore();
  struct Step {
    const char* press;
    std::vector<int> locks;
  };
  // Indexes 0 and 2 are owned, so Hero1 and Hero3 show no lock. The direct buttons leave the
  // cursor at 0: NextCar goes to index 1 and Lock2, PrevCar returns to 0 with no lock, and the
  // last PrevCar wraps to 5 and Lock6.
  const std::vector<Step> steps{{"Hero2", {2}}, {"Hero1", {}}, {"Hero5", {5}}, {"Hero3", {}},
                                {"NextCar", {2}}, {"PrevCar", {}}, {"PrevCar", {6}}};
  for (const Step& s : steps) {
    ASSERT_TRUE(tap(at(s.press)));
    EXPECT_EQ(locksShown(), s.locks) << "after " << s.press;
  }
}

TEST_F(Showroom, AHeroBoughtInTheHeroStoreMeanwhileShowsOwnedAndIsNotSoldAgain) {
  engine.prefs().setInt("TotalCash", 5000);
  openStore();
  ASSERT_TRUE(tap(at("Hero3")));
  ASSERT_TRUE(canvasShown(at("Lock3")));
  engine.prefs().setInt("PlayerLock2", 1);  // the hero store's purchase
  frames(1);
  EXPECT_FALSE(canvasShown(at("Lock3")));
  EXPECT_EQ(text(at("CarPrice")), "Ready");
  // Called directly, so the refusal has to come from the method and not from a disabled button.
  // The 5000 coins would cover the price of 3000, which leaves ownership as the reason nothing is
  // sold.
  room().PurchaseCar();
  EXPECT_EQ(pref("TotalCash"), 5000);
  // Ownership through PlayerLock2 is not copied into the showroom's own key.
  EXPECT_EQ(pref("PurchasedCar2"), 0);
}

TEST_F(Showroom, TheStandShowsOnlyTheLookChosenNow) {
  openStore();
  StoreSystem& r = room();
  GameObject& vega = *world().findByPath("StoreElements/Vega").get();
  r.Bike2();
  r.OnClickHat3();
  r.OnClickTwo();
  frames(1);
  ASSERT_EQ(shownHat(vega), 3);
  ASSERT_EQ(shownGlasses(vega), 2);

  // Changed while another hero is on the stand, then the first one back.
  r.Bike1();
  r.NoneGlass();
  r.OnClickHat1();
  r.Bike2();
  frames(1);
  EXPECT_EQ(shownHat(vega), 1);
  // A hat replaces the hero's own headgear, which comes back once the hat is taken off, as the end
  // of this test checks.
  EXPECT_FALSE(shownOwnHeadgear(vega));
  EXPECT_EQ(shownGlasses(vega), 0);
  r.Bike1();
  r.NoneHat();
  // The cursor is at 0 here, so one step forward puts Vega on the stand without her direct button.
  r.NextCar();  // the cursor's way there
  frames(1);
  EXPECT_EQ(shownHat(vega), 0);
  EXPECT_TRUE(shownOwnHeadgear(vega));
}

TEST_F(Showroom, TooFewCoinsBuyNothingAndShowTheNoticeForTwoSeconds) {
  // One coin short of the 1500 asked.
  engine.prefs().setInt("TotalCash", 1499);
  openStore();
  ASSERT_TRUE(tap(at("Hero2")));
  // The button can be pressed although the coins fall short; it is the purchase itself that turns
  // the player down.
  ASSERT_TRUE(tap(at("Buy")));
  EXPECT_EQ(pref("TotalCash"), 1499);
  EXPECT_EQ(pref("PurchasedCar1"), 0);
  EXPECT_TRUE(canvasShown(at("NotEnoughCash")));
  seconds(1.9);
  EXPECT_TRUE(canvasShown(at("NotEnoughCash")));
  // Together with the 1.9 seconds above this makes 2.1, so the two checks bracket the two-second
  // notice.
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
  // The 500 is added to the balance as it is now: 90 + 500 = 590, not 540 from the 40 coins the
  // store opened with.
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
