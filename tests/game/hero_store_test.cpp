// The hero store: first-run defaults, buying at exactly the price, its messages, hero 0
// always owned, heroes bought in the other pickers, and selecting into the level selection.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/front_end/store_manager.h"
#include "game/services/reward_note.h"
#include "tests/game/hero_screens_fixture.h"

namespace cb::test {
namespace {

class HeroStore : public HeroScreens {
 protected:
  // Leaves out "MenuCanvas/", which tap, text and canvasShown put in front themselves; a direct
  // findByPath has to add it.
  static std::string at(const std::string& child) { return "StorePanel/HeroStore/" + child; }
  // Looked up on each call, because openMenu loads the scene anew and a kept pointer would belong
  // to the scene before it.
  StoreManager& store() { return *world().findComponent<StoreManager>(true); }
  void openHeroStore() {
    openStore();
    ASSERT_TRUE(tap("StorePanel/Showroom/HeroStoreTab"));
  }
  // The panel has to be up as well as carry the words, so a message left on a hidden panel does
  // not count.
  bool dialogue(const std::string& message) {
    return canvasShown(at("DialoguePanel")) && text(at("DialoguePanel/Message")) == message;
  }
  Vec4 buttonFace() { return world().findByPath("MenuCanvas/" + at("BuyButton")).get()->getComponent<Image>()->color; }
  // The reference faces are read from the scene, so the tests compare the button with them instead
  // of fixing colours of their own.
  Vec4 face(const char* name) {
    return world().findByPath("MenuCanvas/" + at("ButtonFaces/") + name).get()->getComponent<Image>()->color;
  }
};

TEST_F(HeroStore, FreshInstallStartsWithOneHundredCoinsAndHeroZero) {
  // Loaded directly, because openMenu would already run two frames and the state before the first
  // one could not be seen.
  engine.scenes().loadNow(kScene);
  EXPECT_FALSE(engine.prefs().hasKey("TotalCash"));
  frames(1);
  // The fallback of -1 tells a missing key from a stored value, which matters most for the 0
  // expected of SelectedPlayer.
  EXPECT_EQ(pref("TotalCash", -1), 100);
  EXPECT_EQ(pref("SelectedPlayer", -1), 0);
  EXPECT_EQ(text(at("Header/Coins")), "0") << "the text trails the first balance by a frame";
  frames(1);
  EXPECT_EQ(text(at("Header/Coins")), "100");
}

// Both values differ from the first-run defaults of 100 and 0, so a default written over either
// one would show.
TEST_F(HeroStore, AStoredSelectionAndBalanceAreKept) {
  engine.prefs().setInt("TotalCash", 7);
  engine.prefs().setInt("SelectedPlayer", 4);
  openMenu();
  EXPECT_EQ(pref("TotalCash"), 7);
  EXPECT_EQ(pref("SelectedPlayer"), 4);
}

TEST_F(HeroStore, BuysAtExactlyThePriceAndSaysPurchased) {
  // Exactly the price of hero 1, so a purchase that asked for more than the price would fail here.
  engine.prefs().setInt("TotalCash", 1000);
  openHeroStore();
  ASSERT_TRUE(tap(at("Next")));
  EXPECT_EQ(text(at("Name")), "Vega");
  EXPECT_EQ(text(at("Price")), "1000");
  EXPECT_TRUE(canvasShown(at("Stage/LockImage")));
  EXPECT_EQ(buttonFace(), face("BuyImage"));
  EXPECT_EQ(text(at("BuyButton/Label")), "Buy");
  ASSERT_TRUE(tap(at("BuyButton")));
  // The balance has to be a written 0: a lost key would read as -1.
  EXPECT_EQ(pref("TotalCash", -1), 0);
  EXPECT_EQ(pref("PlayerLock1"), 1);
  EXPECT_TRUE(dialogue("Purchased!"));
  EXPECT_FALSE(canvasShown(at("Stage/LockImage")));
  EXPECT_EQ(buttonFace(), face("NextImage"));
  EXPECT_EQ(text(at("BuyButton/Label")), "Select");
  EXPECT_EQ(pref("SelectedPlayer"), 0) << "buying selects nothing";

  ASSERT_TRUE(tap(at("BuyButton")));  // now owned: selects
  EXPECT_EQ(pref("SelectedPlayer"), 1);
  EXPECT_TRUE(canvasShown("LevelSelection"));
  EXPECT_FALSE(canvasShown("StorePanel"));
  EXPECT_FALSE(shown("StoreElements"));
}

TEST_F(HeroStore, TooFewCoinsSayNotEnoughAndChangeNothing) {
  // One coin short of the price of 1000, the other side of the boundary from the purchase above.
  engine.prefs().setInt("TotalCash", 999);
  openHeroStore();
  ASSERT_TRUE(tap(at("Next")));
  ASSERT_TRUE(tap(at("BuyButton")));
  EXPECT_TRUE(dialogue("Not Enough Coins!"));
  EXPECT_EQ(pref("TotalCash"), 999);
  EXPECT_EQ(pref("PlayerLock1"), 0);
}

TEST_F(HeroStore, ASecondMessageGetsItsFullThreeSeconds) {
  engine.prefs().setInt("TotalCash", 10);
  openHeroStore();
  ASSERT_TRUE(tap(at("Next")));
  ASSERT_TRUE(tap(at("BuyButton")));
  ASSERT_TRUE(dialogue("Not Enough Coins!"));
  // The second message comes 2 s into the first, whose own end would fall 1 s later. It is still
  // up after 1.5 + 1.4 = 2.9 s of its own and gone after 3.1 s, so the first message's timer must
  // not close it.
  seconds(2.0);
  store().AddCashWatchVideo();
  EXPECT_TRUE(dialogue("Watch to Get Cash"));
  seconds(1.5);  // past the end of the first message's 3 s
  EXPECT_TRUE(dialogue("Watch to Get Cash"));
  seconds(1.4);
  EXPECT_TRUE(dialogue("Watch to Get Cash"));
  seconds(0.2);
  EXPECT_FALSE(canvasShown(at("DialoguePanel")));
}

TEST_F(HeroStore, HeroZeroAlwaysLooksOwnedWhateverItsKeySays) {
  // An explicit 0 is stored, which for another hero would mean not bought.
  engine.prefs().setInt("PlayerLock0", 0);
  openHeroStore();
  EXPECT_FALSE(canvasShown(at("Stage/LockImage")));
  EXPECT_EQ(buttonFace(), face("NextImage"));
  ASSERT_TRUE(tap(at("Previous")));  // the last hero, locked
  EXPECT_EQ(text(at("Name")), "Shade");
  EXPECT_TRUE(canvasShown(at("Stage/LockImage")));
  // Both models are checked, since turning to another hero has to hide the old one as well as show
  // the new one.
  EXPECT_FALSE(canvasShown(at("Stage/Model1")));
  EXPECT_TRUE(canvasShown(at("Stage/Model6")));
  ASSERT_TRUE(tap(at("Next")));  // wraps to hero 0
  EXPECT_EQ(text(at("Name")), "Rook");
  EXPECT_FALSE(canvasShown(at("Stage/Model6")));
  EXPECT_FALSE(canvasShown(at("Stage/LockImage")));
  EXPECT_EQ(buttonFace(), face("NextImage"));
}

TEST_F(HeroStore, HeroZeroSelectsAfterALockedHeroWasBrowsedAndIsNeverBought) {
  engine.prefs().setInt("TotalCash", 500);
  openHeroStore();
  // Browsing to a locked hero turns the button to buying, and going back has to turn it to
  // selecting again. Otherwise the tap below would try to sell hero 0.
  ASSERT_TRUE(tap(at("Next")));  // locked: the button buys
  ASSERT_TRUE(tap(at("Previous")));
  ASSERT_TRUE(tap(at("BuyButton")));
  EXPECT_FALSE(dialogue("Purchased!"));
  // No key is written for hero 0, whose ownership does not depend on one.
  EXPECT_FALSE(engine.prefs().hasKey("PlayerLock0"));
  EXPECT_EQ(pref("TotalCash"), 500);
  EXPECT_EQ(pref("SelectedPlayer", -1), 0);
  EXPECT_TRUE(canvasShown("LevelSelection"));
}

TEST_F(HeroStore, AHeroBoughtElsewhereSelectsWithoutPayingAndALockedOneIsNeverPlayed) {
  engine.prefs().setInt("TotalCash", 9000);
  engine.prefs().setInt("PurchasedCar2", 1);  // bought in the showroom for 3000
  openHeroStore();
  store().Buy();  // hero 0 on show: selects it
  // Selecting a hero closes the store panel and opens the level selection, so the panel is brought
  // back to go on browsing.
  show(world().findByPath("MenuCanvas/StorePanel"), true);
  frames(1);
  ASSERT_TRUE(tap(at("Next")));
  EXPECT_EQ(text(at("BuyButton/Label")), "Buy");
  store().isBuy = false;  // a button left on its select face by an older screen selects nothing locked
  store().Buy();
  EXPECT_EQ(pref("SelectedPlayer"), 0);
  ASSERT_TRUE(tap(at("Next")));
  EXPECT_FALSE(canvasShown(at("Stage/LockImage")));
  EXPECT_EQ(text(at("BuyButton/Label")), "Select");
  ASSERT_TRUE(tap(at("BuyButton")));
  EXPECT_EQ(pref("TotalCash"), 9000);
  // Selecting leaves the store's own key unset: the showroom's key alone is enough to own the
  // hero.
  EXPECT_EQ(pref("PlayerLock2"), 0);
  EXPECT_EQ(pref("SelectedPlayer"), 2);
}

TEST_F(HeroStore, AHeroBoughtInTheShowroomWhileOnShowHereIsNotSoldAgain) {
  engine.prefs().setInt("TotalCash", 9000);
  openHeroStore();
  ASSERT_TRUE(tap(at("Next")));
  ASSERT_TRUE(canvasShown(at("Stage/LockImage")));
  engine.prefs().setInt("PurchasedCar1", 1);
  // One frame is enough for the store to notice the new key and redraw the lock and the button.
  frames(1);
  EXPECT_FALSE(canvasShown(at("Stage/LockImage")));
  EXPECT_EQ(text(at("BuyButton/Label")), "Select");
  engine.prefs().setInt("PurchasedCar1", 0);
  // P2 is hero 1, as the carousel's keys count from 1. The showroom's key is cleared first so that
  // this one alone makes him owned.
  engine.prefs().setInt("P2", 1);  // and within the same frame, from the carousel
  // No frame runs between the key and the press, so the button still stands on buying. Buy has to
  // check ownership itself at that moment, not rely on the last redraw.
  store().isBuy = true;
  store().Buy();
  EXPECT_EQ(pref("TotalCash"), 9000);
  EXPECT_FALSE(dialogue("Purchased!"));
}

TEST_F(HeroStore, RewardsAddToTheBalanceAndStopAtTheLimit) {
  engine.prefs().setInt("TotalCash", 1000);
  openMenu();
  store().RewardForWatchVideo();
  store().RewardForWatchVideo2();
  store().DailyReward();
  // The three rewards come to 550, of which the daily one is 200.
  EXPECT_EQ(pref("TotalCash"), 1550);
  EXPECT_EQ(engine.prefs().getString("DailyReward"), "false");
  // Only 47 below the largest int, so adding 200 would overflow. The balance has to stop at
  // 2147483647 instead of wrapping to a negative number.
  engine.prefs().setInt("TotalCash", 2147483600);
  frames(1);
  store().DailyReward();
  EXPECT_EQ(pref("TotalCash"), 2147483647);
}

TEST_F(HeroStore, TheDailyRewardIsOfferedOncePerCalendarDay) {
  engine.prefs().setInt("TotalCash", 100);
  openHeroStore();
  ASSERT_TRUE(canvasShown(at("DailyReward")));
  ASSERT_TRUE(tap(at("DailyReward")));
  EXPECT_EQ(pref("TotalCash"), 300);
  EXPECT_EQ(engine.prefs().getString("DailyReward"), "false");
  // The button says what it paid, then goes until tomorrow.
  EXPECT_EQ(text(at("DailyReward/Label")), "+200 coins");
  // The note's time is turned into frames at 60 a second; the two extra cover the fraction the
  // cast drops and the frame that hides the button.
  frames(static_cast<int>(RewardNote::kSeconds * 60.0) + 2);
  EXPECT_FALSE(canvasShown(at("DailyReward")));

  // Opening again reloads the scene but keeps the preferences, so what hides the button now is the
  // stored claim and not the old screen's state.
  openHeroStore();  // later the same day
  EXPECT_FALSE(canvasShown(at("DailyReward")));
  // The next day makes the offer return on reopening, and 300 + 200 gives the 500 below.
  Calendar::of(engine).setToday(kDay + 1);
  openHeroStore();
  ASSERT_TRUE(canvasShown(at("DailyReward")));
  ASSERT_TRUE(tap(at("DailyReward")));
  EXPECT_EQ(pref("TotalCash"), 500);
}

}  // namespace
}  // namespace cb::test
