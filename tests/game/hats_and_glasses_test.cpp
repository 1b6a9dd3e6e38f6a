// Hats and glasses: chosen in the showroom, stored for every hero, worn in a level.
#include <gtest/gtest.h>

#include <vector>

#include "game/front_end/hats_controller.h"
#include "game/front_end/shades_controller.h"
#include "tests/game/hero_screens_fixture.h"

namespace cb::test {
namespace {

// The helpers read two separate records of a choice, the saved flags and the item objects switched
// on under a hero, so a test can tell a look that was stored from one that is really worn.
class HatsAndGlasses : public HeroScreens {
 protected:
  // The result starts at StorePanel, as the tap and visibility helpers want it, while worn() takes
  // paths from the top of the scene, such as "StoreElements/Rook".
  static std::string at(const std::string& child) { return "StorePanel/Showroom/" + child; }
  std::vector<int> keys(const char* prefix) {
    std::vector<int> v;
    // The fallback of -1 keeps a flag that was never written apart from one stored as 0. An
    // expected {0, 0, 1, 0} therefore also demands that the choice wrote the three zeros.
    for (int k = 1; k <= 4; ++k) v.push_back(pref(prefix + std::to_string(k), -1));
    return v;
  }
  bool worn(const std::string& hero, const char* item) {
    GameObject* o = world().findByPath(hero + "/" + item).get();
    // A missing hero or item reads as not worn, just like one switched off, so a misspelt path
    // passes a negative check unnoticed. Pair such checks with a positive one on the same hero.
    return o && o->activeSelf();
  }
};

// Hat3 has to replace the hero's own RealHat and None has to bring it back, first on the showroom
// model and then on another hero in a level.
TEST_F(HatsAndGlasses, HatThreeThenNoHatLeavesTheHeroItsOwnHeadgear) {
  openStore();
  ASSERT_TRUE(tap(at("HatsButton")));
  ASSERT_TRUE(canvasShown(at("HatsPanel")));
  ASSERT_TRUE(tap(at("HatsPanel/Item3")));
  EXPECT_EQ(keys("Hat"), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_TRUE(worn("StoreElements/Rook", "Hat3"));
  EXPECT_FALSE(worn("StoreElements/Rook", "RealHat"));
  ASSERT_TRUE(tap(at("HatsPanel/None")));
  EXPECT_EQ(keys("Hat"), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(worn("StoreElements/Rook", "RealHat"));
  EXPECT_FALSE(worn("StoreElements/Rook", "Hat3"));
  ASSERT_TRUE(tap(at("HatsPanel/Close")));
  EXPECT_FALSE(canvasShown(at("HatsPanel")));

  // The second argument picks the hero counting from 0: in these tests 0 is Rook, 1 Vega, 3 Jinx
  // and 4 Blaze.
  playLevel(1, 3);
  frames(2);
  EXPECT_TRUE(worn("Heroes/Jinx", "RealHat"));
  for (const char* hat : {"Hat1", "Hat2", "Hat3", "Hat4"}) EXPECT_FALSE(worn("Heroes/Jinx", hat)) << hat;
}

TEST_F(HatsAndGlasses, GlassesTwoAreWornInALaterLevelByAnotherHero) {
  openStore();
  // The showroom buttons count from 1, so Hero2 is Vega, whom playLevel knows as 1.
  ASSERT_TRUE(tap(at("Hero2")));
  ASSERT_TRUE(tap(at("GlassesButton")));
  ASSERT_TRUE(tap(at("ShadesPanel/Item2")));
  EXPECT_EQ(keys("Glass"), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_TRUE(worn("StoreElements/Vega", "Glass2"));

  // The glasses were chosen with Vega on show, yet Blaze wears them in both levels: the flags
  // belong to no single hero. The hat group was left alone, so his own headgear stays on.
  for (int level : {2, 7}) {
    playLevel(level, 4);
    frames(2);
    EXPECT_TRUE(worn("Heroes/Blaze", "Glass2")) << "level " << level;
    EXPECT_FALSE(worn("Heroes/Blaze", "Glass1"));
    EXPECT_TRUE(worn("Heroes/Blaze", "RealHat"));
  }
}

TEST_F(HatsAndGlasses, ResetTakesOffBothAndAFreshInstallPlaysPlain) {
  // The level is played before the store is opened, so the hero is dressed while no hat or glasses
  // have been chosen.
  playLevel(1, 0);
  frames(2);
  EXPECT_TRUE(worn("Heroes/Rook", "RealHat"));
  for (const char* item : {"Hat1", "Hat2", "Hat3", "Hat4", "Glass1", "Glass2", "Glass3", "Glass4"}) {
    EXPECT_FALSE(worn("Heroes/Rook", item)) << item;
  }

  openStore();
  ASSERT_TRUE(tap(at("HatsButton")));
  ASSERT_TRUE(tap(at("HatsPanel/Item1")));
  EXPECT_FALSE(tap(at("GlassesButton"))) << "the open hats panel covers it";
  ASSERT_TRUE(tap(at("HatsPanel/Close")));
  ASSERT_TRUE(tap(at("GlassesButton")));
  ASSERT_TRUE(tap(at("ShadesPanel/Item4")));
  ASSERT_TRUE(tap(at("ShadesPanel/Close")));
  ASSERT_TRUE(tap(at("ResetLook")));
  // Only one item of each group was put on, but the reset must leave all eight flags stored as 0,
  // since a missing key would read -1.
  EXPECT_EQ(keys("Hat"), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(keys("Glass"), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(worn("StoreElements/Rook", "RealHat"));
  EXPECT_FALSE(worn("StoreElements/Rook", "Hat1"));
  EXPECT_FALSE(worn("StoreElements/Rook", "Glass4"));
}

TEST_F(HatsAndGlasses, ThePanelsMarkWhatIsWornByTheRuleTheHeroIsDressedBy) {
  // The result has five places, None first and then the four items, so {0, 0, 0, 1, 0} means
  // Item3. Exactly one place is 1 in each expected result.
  auto marked = [&](const char* panel) {
    std::vector<int> v;
    for (const char* item : {"None", "Item1", "Item2", "Item3", "Item4"}) {
      v.push_back(canvasShown(at(std::string(panel) + "/" + item + "/Worn")) ? 1 : 0);
    }
    return v;
  };
  openStore();
  ASSERT_TRUE(tap(at("HatsButton")));
  // The marks are read one frame after the panel opens or a choice changes, which gives the panel
  // time to redraw them.
  frames(1);
  EXPECT_EQ(marked("HatsPanel"), (std::vector<int>{1, 0, 0, 0, 0})) << "a fresh install wears nothing";
  ASSERT_TRUE(tap(at("HatsPanel/Item3")));
  frames(1);
  EXPECT_EQ(marked("HatsPanel"), (std::vector<int>{0, 0, 0, 1, 0}));
  ASSERT_TRUE(tap(at("HatsPanel/Close")));
  ASSERT_TRUE(tap(at("GlassesButton")));
  frames(1);
  EXPECT_EQ(marked("ShadesPanel"), (std::vector<int>{1, 0, 0, 0, 0})) << "the hat is not glasses";
  ASSERT_TRUE(tap(at("ShadesPanel/Item2")));
  frames(1);
  EXPECT_EQ(marked("ShadesPanel"), (std::vector<int>{0, 0, 1, 0, 0}));
  ASSERT_TRUE(tap(at("ShadesPanel/None")));
  frames(1);
  EXPECT_EQ(marked("ShadesPanel"), (std::vector<int>{1, 0, 0, 0, 0}));

  // Several flags of a group: the highest item, and "none" over all, as in a level.
  engine.prefs().setInt("Glass1", 1);
  engine.prefs().setInt("Glass4", 1);
  // Nothing was tapped this time. The open panel has to pick the new flags up from the preferences
  // by itself.
  frames(1);
  EXPECT_EQ(marked("ShadesPanel"), (std::vector<int>{0, 0, 0, 0, 1}));
  // Glass1 and Glass4 are still 1 at this point, so the mark moves to None without any item flag
  // being cleared.
  engine.prefs().setInt("NoneGlass", 1);
  frames(1);
  EXPECT_EQ(marked("ShadesPanel"), (std::vector<int>{1, 0, 0, 0, 0}));
}

TEST_F(HatsAndGlasses, TheHeroStorePicturesTryOnTheLookAndStartInTheSavedOne) {
  auto picture = [&](int hero, const char* item) {
    // The store pictures call their glasses Shades1 to Shades4, while the heroes in the showroom
    // and in levels have Glass1 to Glass4. The wrong name would simply read as not worn.
    return worn("MenuCanvas/StorePanel/HeroStore/Stage/Model" + std::to_string(hero), item);
  };
  openStore();
  EXPECT_FALSE(picture(1, "Hat3"));
  ASSERT_TRUE(tap(at("HatsButton")));
  ASSERT_TRUE(tap(at("HatsPanel/Item3")));
  ASSERT_TRUE(tap(at("HatsPanel/Close")));
  ASSERT_TRUE(tap(at("GlassesButton")));
  ASSERT_TRUE(tap(at("ShadesPanel/Item1")));
  ASSERT_TRUE(tap(at("ShadesPanel/Close")));
  // Neither hero was picked with a tap, so the look must reach the pictures of heroes who are not
  // the one being dressed.
  for (int hero : {1, 4}) {
    EXPECT_TRUE(picture(hero, "Hat3")) << hero;
    EXPECT_TRUE(picture(hero, "Shades1")) << hero;
    EXPECT_FALSE(picture(hero, "Hat1")) << hero;
  }

  // Built again from the saves, the pictures wear what was chosen.
  openStore();
  EXPECT_TRUE(picture(2, "Hat3"));
  EXPECT_TRUE(picture(2, "Shades1"));
  ASSERT_TRUE(tap(at("ResetLook")));
  for (const char* item : {"Hat1", "Hat2", "Hat3", "Hat4", "Shades1", "Shades2", "Shades3", "Shades4"}) {
    EXPECT_FALSE(picture(2, item)) << item;
  }
}

TEST_F(HatsAndGlasses, InALevelTheLastFlagOfAGroupWinsAndNoneOverridesAll) {
  struct Case {
    std::vector<const char*> set;
    const char* hat;      // the hat shown, or "RealHat"
    const char* glasses;  // the glasses shown, or "" for none
  };
  const std::vector<Case> cases{
      {{"Hat2"}, "Hat2", ""},
      {{"Hat1", "Hat4"}, "Hat4", ""},
      {{"Hat3", "NoneHat"}, "RealHat", ""},
      {{"Glass1", "Glass3"}, "RealHat", "Glass3"},
      {{"Glass2", "NoneGlass"}, "RealHat", ""},
  };
  for (const Case& c : cases) {
    // The saves outlive each playLevel, so all ten flags are cleared first. Otherwise Hat1 and
    // Hat4 of the second case would still be set in the third.
    for (const char* k : {"Hat1", "Hat2", "Hat3", "Hat4", "Glass1", "Glass2", "Glass3", "Glass4", "NoneHat", "NoneGlass"}) {
      engine.prefs().setInt(k, 0);
    }
    for (const char* k : c.set) engine.prefs().setInt(k, 1);
    playLevel(1, 1);
    frames(1);
    for (const char* item : {"RealHat", "Hat1", "Hat2", "Hat3", "Hat4"}) {
      // Each item is checked both ways. For Hat1 with Hat4, Hat4 must be on, and RealHat, Hat1,
      // Hat2 and Hat3 must all be off.
      EXPECT_EQ(worn("Heroes/Vega", item), std::string(item) == c.hat) << c.set.front() << ": " << item;
    }
    for (const char* item : {"Glass1", "Glass2", "Glass3", "Glass4"}) {
      EXPECT_EQ(worn("Heroes/Vega", item), std::string(item) == c.glasses) << c.set.front() << ": " << item;
    }
  }
}

TEST_F(HatsAndGlasses, PreviewSwitchesShowOneOfFourAndStoreNothing) {
  GameObject& model = world().createObject("Preview");
  std::vector<GameObject*> items;
  for (int k = 1; k <= 4; ++k) items.push_back(&world().createObject("Item" + std::to_string(k), model.ref()));
  auto& hats = model.addComponent<HatsController>();
  auto& shades = model.addComponent<ShadesController>();
  // Both controllers are given the same four objects, so each click must also switch off what the
  // other controller had switched on.
  hats.Hat1 = shades.Shades1 = items[0]->ref();
  hats.Hat2 = shades.Shades2 = items[1]->ref();
  hats.Hat3 = shades.Shades3 = items[2]->ref();
  hats.Hat4 = shades.Shades4 = items[3]->ref();
  auto shownItems = [&] {
    std::vector<int> v;
    for (GameObject* o : items) v.push_back(o->activeSelf() ? 1 : 0);
    return v;
  };
  hats.OnClickThree();
  EXPECT_EQ(shownItems(), (std::vector<int>{0, 0, 1, 0}));
  shades.OnClickOne();
  EXPECT_EQ(shownItems(), (std::vector<int>{1, 0, 0, 0}));
  // The item showing was switched on by the shades, yet None on the hats hides it, because it
  // clears all four objects whoever showed them.
  hats.None();
  EXPECT_EQ(shownItems(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(engine.prefs().entries().empty());
}

}  // namespace
}  // namespace cb::test
