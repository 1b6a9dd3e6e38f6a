// The hero carousel: its ends and arrows, buying cards with reward coins, heroes bought in
// the other pickers, and select.
#include <gtest/gtest.h>

#include <vector>

#include "game/front_end/character_selection.h"
#include "game/front_end/player_selection.h"
#include "game/saved_state/constants.h"
#include "tests/game/hero_screens_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

class HeroCarousel : public HeroScreens {
 protected:
  PlayerSelection& carousel() { return *world().findComponent<PlayerSelection>(true); }
  // All six entries are looked at, without stopping at the first, so that two showing together are
  // reported. With none showing the answer is -1.
  int entryShown() {
    int shownEntry = -1;
    for (int i = 1; i <= 6; ++i) {
      if (canvasShown("PlayerSelection/Cards/" + std::to_string(i))) {
        EXPECT_EQ(shownEntry, -1) << "two entries shown";
        shownEntry = i;
      }
    }
    return shownEntry;
  }
  // A failed ASSERT_TRUE returns from this function, which keeps a dead arrow from looping
  // forever. It does not stop the calling test, which goes on with whatever hero is showing.
  void goTo(int hero) {
    while (carousel().characterNo < hero) ASSERT_TRUE(tap("PlayerSelection/RightArrow"));
    while (carousel().characterNo > hero) ASSERT_TRUE(tap("PlayerSelection/LeftArrow"));
    frames(1);  // an entry shown for the first time starts, then takes its state
  }
  // The path starts below MenuCanvas, as the tap and visibility helpers take it. findByPath needs
  // "MenuCanvas/" put in front.
  std::string card(int hero) { return "PlayerSelection/Cards/" + std::to_string(hero) + "/"; }
};

TEST_F(HeroCarousel, ArrowsStopAtBothEndsAndHideThere) {
  struct Step {
    const char* press;  // "" for none
    int hero;
    bool left;
    bool right;
  };
  // Each row goes on from the hero the row before left on show, so the order matters. The first
  // row presses nothing and checks the state on opening.
  const std::vector<Step> steps{
      {"", 1, false, true},           {"RightArrow", 2, true, true}, {"LeftArrow", 1, false, true},
      {"RightArrow", 2, true, true},  {"RightArrow", 3, true, true}, {"RightArrow", 4, true, true},
      {"RightArrow", 5, true, true},  {"RightArrow", 6, true, false},
  };
  engine.prefs().setInt("P1", 1);  // the main menu stores it when it starts
  openMenu("MenuCanvas/PlayerSelection");
  for (const Step& s : steps) {
    if (*s.press) {
      ASSERT_TRUE(tap(std::string("PlayerSelection/") + s.press)) << s.press;
    }
    EXPECT_EQ(carousel().characterNo, s.hero) << "after " << s.press;
    EXPECT_EQ(entryShown(), s.hero);
    EXPECT_EQ(canvasShown("PlayerSelection/LeftArrow"), s.left) << "hero " << s.hero;
    EXPECT_EQ(canvasShown("PlayerSelection/RightArrow"), s.right) << "hero " << s.hero;
  }
  // Past the ends the operations change nothing (the arrows are hidden there, so call them).
  carousel().rightBtnPressed();
  // The carousel does not wrap round: a step right from 6 stays at 6, and below a step left from 1
  // stays at 1.
  EXPECT_EQ(carousel().characterNo, 6);
  goTo(1);
  carousel().leftBtnPressed();
  EXPECT_EQ(carousel().characterNo, 1);
}

TEST_F(HeroCarousel, FreshInstallOwnsHeroOneAndLocksWhatTheWalletCannotPay) {
  engine.prefs().setInt("P1", 1);
  openMenu("MenuCanvas/PlayerSelection");
  EXPECT_TRUE(canvasShown(card(1) + "Select"));
  EXPECT_FALSE(canvasShown(card(1) + "BuyBtn"));
  // The price equals the balance, and equality is enough to pay.
  goTo(2);  // 100, the whole wallet: buyable
  EXPECT_TRUE(canvasShown(card(2) + "BuyBtn"));
  EXPECT_FALSE(canvasShown(card(2) + "Locked"));
  EXPECT_FALSE(canvasShown(card(2) + "Select"));
  goTo(3);  // 250
  EXPECT_TRUE(canvasShown(card(3) + "BuyBtn"));
  // The lock is shown along with the buy button and does not replace it. Here 250 is asked and 100
  // is there.
  EXPECT_TRUE(canvasShown(card(3) + "Locked"));
}

TEST_F(HeroCarousel, BuysAtExactlyThePriceAndRefusesASecondCardTheRestCannotPay) {
  engine.prefs().setInt("TotalReward", 500);
  openMenu("MenuCanvas/PlayerSelection");
  goTo(2);  // both entries read 500 when they first show: neither is locked
  goTo(4);
  EXPECT_FALSE(canvasShown(card(4) + "Locked"));
  ASSERT_TRUE(tap(card(4) + "BuyBtn"));
  // The balance was 500 and nothing is left, so this card cost all of it.
  EXPECT_EQ(pref("TotalReward"), 0);
  EXPECT_EQ(pref("P4"), 1);
  EXPECT_TRUE(canvasShown(card(4) + "Select"));
  EXPECT_FALSE(canvasShown(card(4) + "PriceText"));

  goTo(2);
  EXPECT_FALSE(canvasShown(card(2) + "Locked")) << "the lock is drawn from the balance read at first show";
  // The button still takes the tap because no lock is drawn, but the purchase looks at the balance
  // of now, which is 0 against a price of 100. Nothing is sold and the balance does not go below
  // zero.
  ASSERT_TRUE(tap(card(2) + "BuyBtn"));
  EXPECT_EQ(pref("P2"), 0);
  EXPECT_EQ(pref("TotalReward"), 0);
  EXPECT_TRUE(canvasShown(card(2) + "BuyBtn"));
}

TEST_F(HeroCarousel, SelectLeadsToTheMissionScreenAndPlaysTheHeroChosen) {
  engine.prefs().setInt("P1", 1);
  engine.prefs().setInt("P3", 1);
  openMenu("MenuCanvas/PlayerSelection");
  goTo(3);
  ASSERT_TRUE(tap(card(3) + "Select"));
  // The cards count from 1 and the stored choice from 0, so card 3 is kept as 2, both for this run
  // and in the saves.
  EXPECT_EQ(gameState(engine).constants.selectedCharacter, 2);
  EXPECT_EQ(pref("SelectedPlayer"), 2);
  EXPECT_TRUE(canvasShown("MissionSelection"));
  EXPECT_FALSE(canvasShown("PlayerSelection"));
}

TEST_F(HeroCarousel, ASelectOfAHeroNotOwnedPlaysNothingNew) {
  engine.prefs().setInt("SelectedPlayer", 0);
  openMenu("MenuCanvas/PlayerSelection");
  goTo(5);
  // Its select button is hidden; the operation called by name still leads on.
  world().findByPath("MenuCanvas/" + card(5)).get()->getComponent<CharacterSelection>()->SelectPressed();
  // The choice for this run does change, to 5 less 1, while the saved one keeps its old value
  // because the hero is not owned.
  EXPECT_EQ(gameState(engine).constants.selectedCharacter, 4);
  EXPECT_EQ(pref("SelectedPlayer"), 0);
  EXPECT_TRUE(canvasShown("MissionSelection"));
}

TEST_F(HeroCarousel, AHeroBoughtForCoinsIsNeitherLockedNorSoldAgainForRewards) {
  // 300 would pay the 250 asked, so only the ownership recorded by the other picker can prevent
  // the sale.
  engine.prefs().setInt("TotalReward", 300);
  // This key counts heroes from 0 and the carousel's own keys from 1: PurchasedCar2 and P3 mean
  // the same hero.
  engine.prefs().setInt("PurchasedCar2", 1);  // bought in the showroom for 3000 coins
  openMenu("MenuCanvas/PlayerSelection");
  goTo(3);  // 250 rewards
  EXPECT_TRUE(canvasShown(card(3) + "Select"));
  EXPECT_FALSE(canvasShown(card(3) + "Locked"));
  EXPECT_FALSE(canvasShown(card(3) + "BuyBtn"));
  EXPECT_FALSE(canvasShown(card(3) + "PriceText"));
  // The buy button is hidden, so the operation is called directly. It must refuse by itself,
  // taking no coins and not even writing P3.
  world().findByPath("MenuCanvas/" + card(3)).get()->getComponent<CharacterSelection>()->BuyBtnPressed();
  EXPECT_EQ(pref("TotalReward"), 300);
  EXPECT_FALSE(engine.prefs().hasKey("P3"));
}

}  // namespace
}  // namespace cb::test
