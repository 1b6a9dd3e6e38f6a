// A purchase is saved whole or not at all: the game dies just before each of its writes to
// the disk store, and the store the next start opens holds all of the purchase or none of it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/front_end/character_selection.h"
#include "game/front_end/store_manager.h"
#include "game/front_end/store_system.h"
#include "tests/game/hero_screens_fixture.h"
#include "tests/game/killed_mid_action.h"

namespace cb::test {
namespace {

struct Purchase {
  const char* name;
  std::vector<PrefEntry> before;  // saved before the menu opens
  std::function<void(World&)> act;
  std::vector<PrefEntry> after;  // what the purchase changes, every key of it
};

// The menu's hero screens on the dying store, then the purchase.
void openAndBuy(std::unique_ptr<PreferenceStore> store, const Purchase& p) {
  Engine engine(std::move(store), 7);
  setUpGame(engine);
  engine.scenes().registerScene("HeroScreensKilled", buildHeroScreensScene);
  engine.scenes().loadNow("HeroScreensKilled");
  engine.runFrames(2, kFrame);
  p.act(engine.world());
  engine.runFrames(1, kFrame);
}

const std::vector<Purchase>& purchases() {
  static const std::vector<Purchase> list{
      {"showroom hero",
       {{"TotalCash", 1600}, {"SelectedPlayer", 0}},
       [](World& w) {
         StoreSystem& s = *w.findComponent<StoreSystem>(true);
         s.Bike2();
         s.PurchaseCar();
       },
       {{"PurchasedCar1", 1}, {"TotalCash", 100}, {"SelectedPlayer", 1}}},
      {"hero store hero",
       {{"TotalCash", 2500}},
       [](World& w) {
         StoreManager& s = *w.findComponent<StoreManager>(true);
         s.Next();
         s.Next();
         s.Buy();
       },
       {{"TotalCash", 500}, {"PlayerLock2", 1}}},
      {"carousel card",
       {{"TotalReward", 600}},
       [](World& w) {
         GameObject* card = w.findByPath("MenuCanvas/PlayerSelection/Cards/4").get();
         card->getComponent<CharacterSelection>()->BuyBtnPressed();
       },
       {{"P4", 1}, {"TotalReward", 100}}},
      {"hat",
       {{"Hat3", 1}},
       [](World& w) { w.findComponent<StoreSystem>(true)->OnClickHat2(); },
       {{"Hat1", 0}, {"Hat2", 1}, {"Hat3", 0}, {"Hat4", 0}}},
      {"glasses",
       {{"Glass4", 1}},
       [](World& w) { w.findComponent<StoreSystem>(true)->OnClickOne(); },
       {{"Glass1", 1}, {"Glass2", 0}, {"Glass3", 0}, {"Glass4", 0}}},
  };
  return list;
}

class PurchaseKilled : public GameTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PurchaseKilled, KeepsAllOfThePurchaseOrNone) {
  const Purchase& p = purchases()[GetParam()];
  SCOPED_TRACE(p.name);
  int whole = 0;
  int none = 0;
  const int writes = killBeforeEachWrite(
      [&](PreferenceStore& store) { ASSERT_TRUE(store.setMany(p.before)); },
      [&](std::unique_ptr<PreferenceStore> store) { openAndBuy(std::move(store), p); },
      [&](const PreferenceStore& reopened, int) {
        ++(keptWholeOrExpectNone(reopened, p.before, p.after) ? whole : none);
      });
  ASSERT_GT(writes, 0);
  EXPECT_GT(none, 0) << "a kill came before the purchase";
}

INSTANTIATE_TEST_SUITE_P(EveryPurchase, PurchaseKilled, ::testing::Range<std::size_t>(0, purchases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = purchases()[info.param].name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace cb::test
