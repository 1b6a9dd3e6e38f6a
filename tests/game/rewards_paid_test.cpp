// Each reward button says what it paid when it pays ("+1000 coins"), and then its own words
// come back; a button that pays nothing says nothing. A reward that changes a balance with
// its "paid" flags is saved in one write: a game killed before any of its writes keeps all
// of the reward or none of it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/calendar.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/front_end/daily_reward_offer.h"
#include "game/front_end/store_system.h"
#include "game/services/in_app_controler.h"
#include "game/services/reward_note.h"
#include "tests/game/hero_screens_fixture.h"
#include "tests/game/killed_mid_action.h"

namespace cb::test {
namespace {

// Opens the real menu scene with consent given and the ad service started, so the video buttons
// can pay. Cash starts at 0, and the tests compare balances and labels around each press.
class RewardButtons : public GameTest {
 protected:
  RewardButtons() {
    advertising().SetConsent(true);
    advertising().StartService();
    engine.prefs().setInt("TotalCash", 0);
    engine.scenes().loadNow("MenuScene");
    frames(2);
    // The store's panels, as the play button opens them.
    for (const char* panel : {"MenuCanvas/StorePanel", "MenuCanvas/StorePanel/Showroom", "MenuCanvas/StorePanel/HeroStore"}) {
      find(panel)->setActive(true);
    }
    frames(1);
  }
  // Works on the Button component directly, so no pointer position is involved. A wrong path or a
  // refused press fails with the path or the button's own error text.
  void press(const std::string& path) {
    GameObject* o = find(path.c_str());
    ASSERT_NE(o, nullptr) << path;
    std::string error;
    ASSERT_TRUE(o->getComponent<Button>()->press(error)) << error;
  }
  // A missing label comes back as text naming its path, so the comparison fails with a readable
  // message instead of a null access.
  std::string label(const std::string& path) {
    GameObject* o = find((path + "/Label").c_str());
    return o ? o->getComponent<Text>()->text : "<no label at " + path + ">";
  }
  int cash() { return engine.prefs().getInt("TotalCash", 0); }
};

TEST_F(RewardButtons, EachSaysWhatItPaidThenItsOwnWordsComeBack) {
  struct Case {
    // One row gives the path, the wait before payment and the sum, which is checked twice: in the
    // balance and in the words "+500 coins".
    const char* button;
    double paysAfter;  // a video plays first
    int coins;
  };
  const Case cases[] = {
      {"MenuCanvas/MenuPanel/ShareRewardButton", 0.0, 500},
      {"MenuCanvas/MenuPanel/FacebookButton", 0.0, 1000},
      {"MenuCanvas/MenuPanel/TwitterButton", 0.0, 1000},
      {"MenuCanvas/MenuPanel/FreeCoinsButton", 6.0, 500},
      {"MenuCanvas/StorePanel/Showroom/WatchVideo", 6.0, 500},
      {"MenuCanvas/StorePanel/HeroStore/FreeCoins", 6.0, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Read before the press, because the note replaces the words.
    const std::string words = label(c.button);
    // Cash adds up from row to row, so each row compares with its own starting balance: the second
    // button starts at 500 and must end at 1500.
    const int before = cash();
    press(c.button);
    seconds(c.paysAfter);
    frames(2);
    EXPECT_EQ(cash(), before + c.coins);
    EXPECT_EQ(label(c.button), "+" + std::to_string(c.coins) + " coins");
    seconds(RewardNote::kSeconds);
    EXPECT_EQ(label(c.button), words);
  }
}

TEST_F(RewardButtons, AButtonThatPaysNothingSaysNothing) {
  press("MenuCanvas/MenuPanel/FacebookButton");
  // Waits out the first payment's note; otherwise its text could be taken for a note from the
  // second press.
  seconds(RewardNote::kSeconds + 0.1);
  const int paid = cash();
  press("MenuCanvas/MenuPanel/FacebookButton");  // paid once already
  frames(1);
  EXPECT_EQ(cash(), paid);
  EXPECT_EQ(label("MenuCanvas/MenuPanel/FacebookButton"), "Facebook");

  advertising().setMode(AdMode::Skip);  // the video closed early
  press("MenuCanvas/MenuPanel/FreeCoinsButton");
  // As long as a paying video gets in the test above, so an unchanged balance is not just a
  // balance read too early.
  seconds(6.0);
  EXPECT_EQ(cash(), paid);
  EXPECT_EQ(label("MenuCanvas/MenuPanel/FreeCoinsButton"), "Watch to Get Cash");
}

TEST_F(RewardButtons, ANoteCutShortByItsPanelClosingLeavesTheButtonItsWords) {
  press("MenuCanvas/MenuPanel/ShareRewardButton");
  // At this moment the label reads "+500 coins". If the second note took that for the button's own
  // words, it would put the wrong text back at the end.
  press("MenuCanvas/MenuPanel/ShareRewardButton");  // a second payment during the note
  frames(1);
  find("MenuCanvas/MenuPanel")->setActive(false);
  find("MenuCanvas/MenuPanel")->setActive(true);
  // No frame runs after the panel is closed and reopened, so the words must be restored by the
  // switching itself, not by the note's timer.
  EXPECT_EQ(label("MenuCanvas/MenuPanel/ShareRewardButton"), "Share & Get 500");
}

// ---- one write ------------------------------------------------------------------------

struct Reward {
  // One reward to be interrupted: the store's contents beforehand, the call that claims it, and
  // the values a complete save must hold.
  const char* name;
  std::vector<PrefEntry> before;  // saved before the screens open
  std::function<void(World&)> act;
  std::vector<PrefEntry> after;  // every key the reward changes
};

// Plays one short session on the given store, from start-up to the claim. InAppControler is added
// by hand after the load, and two frames pass before the claim so that the components have
// started.
void openAndClaim(std::unique_ptr<PreferenceStore> store, const Reward& r) {
  Engine engine(std::move(store), 7);
  setUpGame(engine);
  engine.scenes().registerScene("RewardsKilled", buildHeroScreensScene);
  engine.scenes().loadNow("RewardsKilled");
  engine.world().createObject("InAppControler").addComponent<InAppControler>();
  engine.runFrames(2, kFrame);
  r.act(engine.world());
  engine.runFrames(1, kFrame);
}

const std::vector<Reward>& rewards() {
  // Built on first use, because the suite's registration below already asks for its size during
  // static initialization. Each "after" holds the old 100 coins plus the payment, such as 100 +
  // 1000 = 1100, along with the flag saved with it.
  static const std::vector<Reward> list{
      {"facebook page",
       {{"TotalCash", 100}, {"SelectedPlayer", 0}, {"facebook", 0}, {"twitter", 0}},
       [](World& w) { w.findComponent<InAppControler>(true)->OnClickFaceBook(); },
       {{"TotalCash", 1100}, {"facebook", 1}}},
      {"twitter page",
       {{"TotalCash", 100}, {"SelectedPlayer", 0}, {"facebook", 0}, {"twitter", 0}},
       [](World& w) { w.findComponent<InAppControler>(true)->OnClickTwitter(); },
       {{"TotalCash", 1100}, {"twitter", 1}}},
      {"showroom video",
       {{"TotalCash", 100}, {"SelectedPlayer", 0}, {"facebook", 0}, {"twitter", 0}},
       [](World& w) { w.findComponent<StoreSystem>(true)->After_WatchVideo(); },
       {{"coin", 1}, {"TotalCash", 600}}},
      {"daily reward",
       {{"TotalCash", 100}, {"SelectedPlayer", 0}, {"facebook", 0}, {"twitter", 0}},
       [](World& w) { w.findComponent<DailyRewardOffer>(true)->Claim(); },
       {{"DailyRewardDay", 20000 /* the hero screens' day */}, {"DailyReward", std::string("false")}, {"TotalCash", 300}}},
  };
  return list;
}

class RewardKilled : public HeroScreens, public ::testing::WithParamInterface<std::size_t> {};

// The first callback fills the store, the second plays the session that gets killed, and the third
// judges the reopened store after a kill.
TEST_P(RewardKilled, KeepsAllOfTheRewardOrNone) {
  const Reward& r = rewards()[GetParam()];
  SCOPED_TRACE(r.name);
  int whole = 0;
  int none = 0;
  const int writes = killBeforeEachWrite(
      [&](PreferenceStore& store) { ASSERT_TRUE(store.setMany(r.before)); },
      [&](std::unique_ptr<PreferenceStore> store) { openAndClaim(std::move(store), r); },
      [&](const PreferenceStore& reopened, int) {
        // The conditional yields one of the two counters itself, not a copy, so the increment
        // lands in the one that matches what was found.
        ++(keptWholeOrExpectNone(reopened, r.before, r.after) ? whole : none);
      });
  // Without a single write there would have been no kill, and the test would pass having checked
  // nothing.
  ASSERT_GT(writes, 0);
  EXPECT_GT(none, 0) << "a kill came before the reward";
}

INSTANTIATE_TEST_SUITE_P(EveryReward, RewardKilled, ::testing::Range<std::size_t>(0, rewards().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = rewards()[info.param].name;
                           // Test names may hold only letters, digits and underscores, so
                           // "facebook page" becomes "facebook_page".
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace cb::test
