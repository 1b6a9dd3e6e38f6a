// The front-end screens headless: what the level pickers open, the loading texts, and the
// layout of every screen on a landscape and a portrait window.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/font_atlas.h"
#include "engine/render/frame_collector.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/front_end/loading_bar.h"
#include "game/front_end/menu_system.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/level_pause_keys.h"
#include "game/services/ad_card_presenter.h"
#include "engine/platform/android_bridge.h"
#include "tests/game/game_fixture.h"
#include "tests/game/text_ink.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// Works on scene objects by hierarchy path and calls button actions directly, with no touch or hit
// test. A button on a hidden panel can therefore be queried as well as one on screen. Each test
// gets its own engine and preference store from GameTest.
class FrontEndTest : public GameTest {
 protected:
  // Saved values the menu should react to must be written before this call: the scene is loaded
  // and given its first frame here, and the tests read button states straight afterwards.
  void openMenu() {
    engine.scenes().loadNow("MenuScene");
    engine.frame(kFrame);
  }
  // A wrong path fails the test but returns false, so the remaining buttons of a loop are still
  // checked. An object that is found must carry a Button.
  bool interactable(const std::string& path) {
    GameObject* o = find(path.c_str());
    EXPECT_NE(o, nullptr) << path;
    return o && o->getComponent<Button>()->interactable;
  }
  // The ASSERTs leave only this helper, not the calling test, so after a failed press the test
  // runs on and may report further failures.
  void press(const std::string& path) {
    GameObject* o = find(path.c_str());
    ASSERT_NE(o, nullptr) << path;
    std::string error;
    ASSERT_TRUE(o->getComponent<Button>()->press(error)) << error;
  }
  void setShown(const std::string& path, bool shown) {
    GameObject* o = find(path.c_str());
    ASSERT_NE(o, nullptr) << path;
    o->setActive(shown);
  }
};

TEST(LoadingText, ShowsTheWholePercentCutNotRounded) {
  struct Case {
    float fill;
    const char* text;
  };
  // The percentage is cut, not rounded: 0.999 gives 99.9 and shows "99%", so "100%" appears only
  // once the bar is full. A fill above 1 is held at 100.
  for (const Case c : {Case{0.0f, "0%"}, Case{0.5f, "50%"}, Case{0.999f, "99%"}, Case{1.0f, "100%"}, Case{1.5f, "100%"}}) {
    EXPECT_EQ(percentText(c.fill), c.text) << c.fill;
  }
}

// The saved level is the highest one open. Mode m holds levels 10(m-1)+1 to 10m, and a mode's
// button opens once the saved level reaches the first level of that mode.
TEST_F(FrontEndTest, LevelStatusOpensModesAndGridPositionsFromTheSavedLevel) {
  struct Case {
    int level;
    bool mode2, mode3;
    std::vector<int> open1, open2, open3;  // the visible level buttons that open
  };
  // Both ends are included, so range(1, 10) gives ten numbers.
  auto range = [](int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  // The rows sit on the edges of the modes: 10 still leaves mode 2 shut and 11 opens it with a
  // single level. 31 lies one past the last button, so every level is open and none is left over.
  const Case cases[] = {
      {1, false, false, {1}, {}, {}},
      {10, false, false, range(1, 10), {}, {}},
      {11, true, false, range(1, 10), {11}, {}},
      {21, true, true, range(1, 10), range(11, 20), {21}},
      {31, true, true, range(1, 10), range(11, 20), range(21, 30)},
  };
  // All rows share one engine, so the menu is loaded again after each change of the saved level.
  // Otherwise the buttons would still show the state of the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    engine.prefs().setInt(PrefKeys::level, c.level);
    openMenu();
    const std::string base = "MenuCanvas/LevelSelectionPanel/";
    EXPECT_TRUE(interactable(base + "Modespanle/Mode1Button"));
    EXPECT_EQ(interactable(base + "Modespanle/Mode2B"), c.mode2);
    EXPECT_EQ(interactable(base + "Modespanle/Mode3B"), c.mode3);
    const std::vector<int>* open[3] = {&c.open1, &c.open2, &c.open3};
    for (int m = 0; m < 3; ++m) {
      // Buttons are numbered along the whole ladder, not from 1 in each mode. For m = 1 the loop
      // runs from 11 to 20 and the first path ends in Mode2/LevelsButton2/Level11.
      for (int n = 10 * m + 1; n <= 10 * m + 10; ++n) {
        const bool expected = std::find(open[m]->begin(), open[m]->end(), n) != open[m]->end();
        EXPECT_EQ(interactable(base + "Mode" + std::to_string(m + 1) + "/LevelsButton" + std::to_string(m + 1) +
                               "/Level" + std::to_string(n)),
                  expected)
            << "level button " << n;
      }
    }
  }
}

TEST_F(FrontEndTest, PlayWithNoLevelPressedStartsTheHighestOpenLevel) {
  struct Case {
    int saved;
    const char* pressed;  // a level button pressed first, or null
    int started;
  };
  // Without a level press the saved level is started, capped at 30. With one, the pressed level
  // wins over the saved one: 3 is started although 7 is open.
  const Case cases[] = {
      {7, nullptr, 7},
      {31, nullptr, 30},  // the last level won: the ladder ends at 30
      {7, "Mode1/LevelsButton1/Level3", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved level " + std::to_string(c.saved));
    engine.prefs().setInt(PrefKeys::level, c.saved);
    // The round before leaves its own choice here, such as 30 after the second row. Without the
    // reset, a menu that failed to choose a level could pass on that leftover.
    gameState(engine).Level_No = 1;  // as start-up leaves it
    openMenu();
    gameState(engine).menuSystem->ShowLevelSelection();  // as confirming a hero in the store does
    if (c.pressed) {
      // The mode is chosen before the level, in the order a player meets the two panels.
      press("MenuCanvas/LevelSelectionPanel/Modespanle/Mode1Button");
      press(std::string("MenuCanvas/LevelSelectionPanel/") + c.pressed);
    }
    // No frame runs between this press and the check, so the button's action itself has to settle
    // the level number.
    press("MenuCanvas/LevelSelectionPanel/Modespanle/NextButton");
    EXPECT_EQ(gameState(engine).Level_No, c.started);
  }
}

TEST_F(FrontEndTest, TheMenuPlaysItsMusicInALoopAndTheMusicSwitchSilencesIt) {
  openMenu();
  frames(2);
  GameObject* music = find("MenuMusic");
  ASSERT_NE(music, nullptr);
  const auto* source = music->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  // The switch is judged by the audio system as a whole being paused, not by the music source
  // having stopped.
  engine.world().findComponent<MenuSystem>()->OnClicMusic();
  EXPECT_TRUE(audio().paused());
}

// The fixture starts from a new in-memory store and no level is written here, so the value 1 has
// to come from the game's own start.
TEST_F(FrontEndTest, FirstRunCreatesLevelOneAndLocksModesTwoAndThree) {
  openMenu();
  EXPECT_EQ(engine.prefs().getInt(PrefKeys::level), 1);
  EXPECT_TRUE(interactable("MenuCanvas/LevelSelectionPanel/Mode1/LevelsButton1/Level1"));
  EXPECT_FALSE(interactable("MenuCanvas/LevelSelectionPanel/Mode1/LevelsButton1/Level2"));
  EXPECT_FALSE(interactable("MenuCanvas/LevelSelectionPanel/Modespanle/Mode2B"));
}

// The recorded calls are compared as one list, so a missing, extra or swapped call fails. The
// numbers after # tie objects together: the intent is #1, the activity #2, and the chooser #3 is
// what gets started in place of the bare intent.
TEST_F(FrontEndTest, TheShareSheetCallsTheBridgeInTheDesignedOrder) {
  openMenu();
  press("MenuCanvas/MenuPanel/ShareButton");
  std::vector<std::string> calls;
  for (const auto& call : AndroidBridge::of(engine).calls()) calls.push_back(call.text());
  const std::string link = "\"https://play.google.com/store/apps/details?id=com.citybrawl.game\"";
  const std::vector<std::string> expected = {
      "new android.content.Intent#1()",
      "static android.content.Intent.ACTION_SEND",
      "call android.content.Intent#1.setAction(\"\")",
      "call android.content.Intent#1.setType(\"text/plain\")",
      "static android.content.Intent.EXTRA_SUBJECT",
      "call android.content.Intent#1.putExtra(\"\", \" Get this fantastic Game : City Brawl\")",
      "static android.content.Intent.EXTRA_TEXT",
      "call android.content.Intent#1.putExtra(\"\", " + link + ")",
      "static com.citybrawl.engine.PlayerActivity.currentActivity -> #2",
      "call android.content.Intent.createChooser(android.content.Intent#1, \"Share Via\") -> #3",
      "call android.app.Activity#2.startActivity(android.content.Intent#3)",
  };
  EXPECT_EQ(calls, expected);
  // The link is also copied to the clipboard, which the bridge's call list does not show.
  EXPECT_EQ(platform().clipboard(), "https://play.google.com/store/apps/details?id=com.citybrawl.game");
}

TEST_F(FrontEndTest, TheBackKeyPausesALevelAndResumesItAndFocusLossPausesToo) {
  playLevel(1);
  GameSystem* level = world().findComponent<GameSystem>();
  ASSERT_NE(level, nullptr);
  input().pressBack();
  // The key press is only queued until a frame handles it, so a frame must run before the state is
  // read.
  frames(1);
  EXPECT_TRUE(level->isPaused);
  // A paused level runs at a thousandth of normal speed instead of standing still, so code that
  // divides by the time scale or waits for game time to move never meets a zero.
  EXPECT_DOUBLE_EQ(engine.time().timeScale(), 0.001);
  input().pressBack();
  frames(1);
  EXPECT_FALSE(level->isPaused);
  // Unlike the back key, this acts at once and needs no frame. Its result tells whether this very
  // call paused the level.
  EXPECT_TRUE(pauseLevelForFocusLoss(world()));
  EXPECT_TRUE(level->isPaused);
  EXPECT_FALSE(pauseLevelForFocusLoss(world())) << "an already paused level pauses once";
  // Resumed first, so that the refusal checked below comes from the win and not from a pause still
  // in force.
  level->OnResumePressed();
  level->LevelComplete();
  EXPECT_FALSE(pauseLevelForFocusLoss(world())) << "a won level has nothing to pause";
  input().pressBack();
  frames(1);
  EXPECT_FALSE(level->isPaused);
}

// Every screen, shown the way a player reaches it.
struct Screen {
  const char* name;
  const char* scene;
  // Run after the scene has loaded and settled. It is null where the scene shows the wanted screen
  // by itself.
  std::function<void(FrontEndTest&)> open;
  bool hasButtons = true;  // a loading screen has none
  // The store's header still lies where the banner shows; until the store is laid out round
  // it, its screens are not held to that.
  bool clearOfBanner = true;
};

// The openers in screens() are free lambdas and cannot reach protected members, so press and
// setShown are made public here. The openers take a FrontEndTest& because Screen is declared
// before this class, and cast it back down.
class ScreenLayout : public FrontEndTest {
 public:
  void reach(const Screen& s) {
    // One engine serves every screen at every window size, so advert state outlives a scene. Both
    // branches therefore set it explicitly: a splash visited after the menu would otherwise
    // inherit the menu's consent and its banner.
    if (std::string(s.scene) == "MenuScene") {
      // Consent given and the service running, as after the first start: the banner shows.
      advertising().SetConsent(true);
      advertising().StartService();
    } else {
      // A first start: no consent on record and no banner yet.
      if (GameObject* ads = find("AdCanvas")) world().destroy(ads->ref());
      // A replacement service is how the consent given for an earlier menu screen is forgotten. It
      // needs its own presenter, since the old one belonged to the old service.
      AdvertisingOptions options;
      options.mode = AdMode::Complete;
      giveAdverts(engine, options);
      advertising().setPresenter(std::make_unique<UiAdPresenter>(engine));
    }
    if (advertising().currentCard()) advertising().closeCard();  // the last screen's advert
    engine.scenes().loadNow(s.scene);
    engine.frame(kFrame);
    seconds(2.2);  // past the menu's loading overlay and the splash's question
    if (s.open) s.open(*this);
    frames(1);
  }
  using FrontEndTest::press;
  void step() { frames(1); }
  using FrontEndTest::setShown;
};

std::vector<Screen> screens() {
  // The path list is captured by value because the returned opener runs long after this call has
  // ended.
  auto pressing = [](std::vector<std::string> paths) {
    return [paths](FrontEndTest& t) {
      for (const auto& p : paths) {
        // The cast holds because reach() passes itself to the opener, and it is a ScreenLayout.
        static_cast<ScreenLayout&>(t).press(p);
        static_cast<ScreenLayout&>(t).step();  // a screen opens its buttons in its frame update
      }
    };
  };
  return {
      {"splash with consent", "SplashScene", nullptr},
      {"consent gate", "ConsentScene", nullptr},
      {"loading screen", "LoadingScene", nullptr, false},
      {"main menu", "MenuScene", nullptr},
      {"settings", "MenuScene", pressing({"MenuCanvas/MenuPanel/SettingsButton"})},
      {"exit screen", "MenuScene", pressing({"MenuCanvas/MenuPanel/QuitButton"})},
      {"privacy", "MenuScene", pressing({"MenuCanvas/MenuPanel/PrivacyButton"})},
      {"how to play", "MenuScene", pressing({"MenuCanvas/MenuPanel/HelpButton"})},
      {"advert card", "MenuScene", pressing({"MenuCanvas/MenuPanel/FreeCoinsButton"})},
      {"quit panel", "MenuScene", [](FrontEndTest& t) { static_cast<ScreenLayout&>(t).setShown("MenuCanvas/QuitPanel", true); }},
      {"feedback", "MenuScene", [](FrontEndTest& t) { static_cast<ScreenLayout&>(t).setShown("MenuCanvas/FeedBackPanel", true); }},
      {"showroom", "MenuScene", pressing({"MenuCanvas/MenuPanel/PlayButton"})},
      {"hats", "MenuScene", pressing({"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/HatsButton"})},
      {"glasses", "MenuScene",
       pressing({"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/GlassesButton"})},
      {"hero store", "MenuScene",
       pressing({"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/HeroStoreTab"})},
      {"mode chooser", "MenuScene", pressing({"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/Select"})},
      {"mode 1 levels", "MenuScene",
       pressing({"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/Select",
                 "MenuCanvas/LevelSelectionPanel/Modespanle/Mode1Button"})},
      {"loading panel", "MenuScene",
       pressing({"MenuCanvas/MenuPanel/PlayButton", "MenuCanvas/StorePanel/Showroom/Select",
                 "MenuCanvas/LevelSelectionPanel/Modespanle/NextButton"}),
       false},
      {"hero carousel", "MenuScene", pressing({"MenuCanvas/MenuPanel/MissionsButton"})},
      {"missions", "MenuScene", pressing({"MenuCanvas/MenuPanel/MissionsButton", "MenuCanvas/PlayerSelection/Cards/1/Select"})},
      {"level index", "MenuScene",
       pressing({"MenuCanvas/MenuPanel/MissionsButton", "MenuCanvas/PlayerSelection/Cards/1/Select",
                 "MenuCanvas/MissionSelectionScreen/Mission1Button"})},
  };
}

// An object counts as under itself. A null ancestor matches nothing, so with no advert canvas in
// the scene no object is taken for part of an advert.
bool under(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->transform().parent().get()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Touching edges do not count: a box ending at x = 100 and one starting at x = 100 are apart.
bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(ScreenLayout, EveryButtonIsOnScreenAndClearOfTheOthersAndEveryTextInsideItsBoxInBothWindowShapes) {
  TextInk ink;
  if (!ink.ready()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  // The size is handed only to the layout queries below, so the engine itself is never resized.
  // Two landscape and two portrait shapes are covered, the last a tall phone.
  for (const Vec2 size : {Vec2(1280, 720), Vec2(720, 1280), Vec2(1920, 1080), Vec2(1080, 2400)}) {
    for (const Screen& s : screens()) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
                   std::to_string(static_cast<int>(size.y)));
      reach(s);
      // Nodes come in drawing order, so a higher index lies on top. The cover checks below look
      // only at the indices after a node for that reason.
      const std::vector<UiNode> nodes = uiDrawOrder(world(), size);
      // The buttons a player sees: not covered by anything drawn later that catches taps.
      std::vector<const UiNode*> seen;
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].object->getComponent<Button>()) continue;
        bool covered = false;
        for (std::size_t j = i + 1; j < nodes.size() && !covered; ++j) {
          const Image* image = nodes[j].object->getComponent<Image>();
          // Images below the button in the hierarchy, such as its own icon, do not cover it. The
          // test is on the button's centre: one covered only at an edge still counts as seen and
          // must meet the layout rules.
          covered = image && image->raycastTarget && !under(nodes[j].object, nodes[i].object) &&
                    nodes[j].rect.contains(nodes[i].rect.center());
        }
        if (!covered) seen.push_back(&nodes[i]);
      }
      // This works in both directions: a screen marked as having no buttons fails if one can be
      // seen.
      EXPECT_EQ(!seen.empty(), s.hasButtons) << "buttons to press";
      for (const UiNode* b : seen) {
        const Rect r = b->rect;
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= size.x && r.max.y <= size.y)
            << b->object->path() << " reaches off the screen";
        for (const UiNode* other : seen) {
          // The pointers all lead into the nodes vector, so comparing addresses compares drawing
          // order. It skips the button itself and takes each pair once.
          if (other <= b) continue;
          const Rect o = other->rect;
          const bool overlap = r.min.x < o.max.x && o.min.x < r.max.x && r.min.y < o.max.y && o.min.y < r.max.y;
          EXPECT_FALSE(overlap) << b->object->path() << " overlaps " << other->object->path();
        }
      }

      // The advert banner lies over every screen of the menu: nothing a player needs under it.
      const GameObject* bannerObject = find("AdCanvas/Banner");
      // The end iterator means that no banner is drawn, and the banner checks below are then
      // skipped.
      const auto banner = std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.object == bannerObject; });
      if (std::string(s.scene) == "MenuScene") {
        EXPECT_NE(banner, nodes.end()) << "the menu asks for the banner";
      }
      const GameObject* adCanvas = find("AdCanvas");
      if (banner != nodes.end() && s.clearOfBanner) {
        for (const UiNode* b : seen) {
          // The adverts' own buttons are exempt, since those on the banner necessarily overlap it.
          if (under(b->object, adCanvas)) continue;
          EXPECT_FALSE(overlaps(b->rect, banner->rect)) << b->object->path() << " lies under the banner";
        }
      }
      // Every text inside its box, at no less than two thirds of its size; and none under the banner.
      for (const UiDraw& d : collectUi(world(), size)) {
        if (d.kind != UiDrawKind::Text) continue;
        SCOPED_TRACE("\"" + d.text + "\"");
        const TextInk::Ink i = ink.of(d);
        // The zoom grows or shrinks the box about its centre, and the ink is held to that zoomed
        // box. With a half width of 100 and a zoom of 1.1 the text has 110 to each side.
        const Rect box{d.rect.center() + (d.rect.min - d.rect.center()) * d.zoom,
                       d.rect.center() + (d.rect.max - d.rect.center()) * d.zoom};
        const float slack = 2.0f;  // a glyph's edge pixel past its advance
        EXPECT_TRUE(i.bounds.min.x >= box.min.x - slack && i.bounds.max.x <= box.max.x + slack &&
                    i.bounds.min.y >= box.min.y - slack && i.bounds.max.y <= box.max.y + slack)
            << "runs out of its box";
        EXPECT_TRUE(i.bounds.min.x >= -slack && i.bounds.min.y >= -slack && i.bounds.max.x <= size.x + slack &&
                    i.bounds.max.y <= size.y + slack)
            << "runs off the screen";
        // A text of 30 pixels drawn at 20 has a ratio of 0.667 and passes. At 19 it has 0.633 and
        // fails.
        EXPECT_GE(i.shrunk, 0.66f) << "shrunk to fit a box far too small for it";
        // A text whose box lies wholly within the banner is taken as the banner's own and not
        // reported as covered by it.
        const bool onBanner = banner != nodes.end() && box.min.x >= banner->rect.min.x - slack &&
                              box.max.x <= banner->rect.max.x + slack && box.max.y <= banner->rect.max.y + slack &&
                              box.min.y >= banner->rect.min.y - slack;
        // While an advert card is open, no text on the screen is held to the banner rule, not even
        // the menu's behind the card.
        const bool onAdvertCard = find("AdCanvas/Card") && find("AdCanvas/Card")->activeInHierarchy() &&
                                  advertising().currentCard();
        if (banner != nodes.end() && s.clearOfBanner && !onBanner && !onAdvertCard) {
          EXPECT_FALSE(overlaps(i.bounds, banner->rect)) << "lies under the banner";
        }
      }

      // The texts a player sees (nothing close to opaque drawn over them) never run into each other.
      struct SeenText {
        std::string path;
        Rect ink;
        bool advert;
      };
      std::vector<SeenText> texts;
      for (std::size_t n = 0; n < nodes.size(); ++n) {
        const Text* t = nodes[n].object->getComponent<Text>();
        // Texts that leave no ink are passed over, as they cannot run into anything.
        if (!t || !t->enabled() || t->text.empty() || t->color.a <= 0.0f) continue;
        bool hidden = false;
        for (std::size_t j = n + 1; j < nodes.size() && !hidden; ++j) {
          const Image* image = nodes[j].object->getComponent<Image>();
          // From an alpha of 0.8 an image hides the text beneath it. A dimming layer at 0.5 does
          // not, so texts on both sides of it are still compared with each other.
          hidden = image && image->enabled() && image->color.a >= 0.8f && !under(nodes[n].object, nodes[j].object) &&
                   nodes[j].rect.contains(nodes[n].rect.center());
        }
        if (hidden) continue;
        UiDraw d;
        d.kind = UiDrawKind::Text;
        // The rectangle goes in without its zoom, which is passed beside it. A zoomed rectangle
        // here would have the zoom applied twice.
        d.rect = nodes[n].unzoomed();
        d.zoom = nodes[n].zoom;
        d.text = t->text;
        d.pixelSize = t->fontSize * nodes[n].scale;
        d.align = t->align;
        const Rect r = ink.of(d).bounds;
        // The ink is trimmed by a pixel on each side so that soft glyph edges may meet. Two texts
        // sharing 1.5 pixels end up half a pixel apart and pass.
        texts.push_back({nodes[n].object->path(), {r.min + Vec2(1.0f), r.max - Vec2(1.0f)}, under(nodes[n].object, adCanvas)});
      }
      for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
          // A screen not held to the banner may have its texts run into an advert's, but its own
          // texts must still keep clear of one another.
          if (!s.clearOfBanner && (texts[a].advert || texts[b].advert)) continue;
          EXPECT_FALSE(overlaps(texts[a].ink, texts[b].ink)) << texts[a].path << " runs into " << texts[b].path;
        }
      }
    }
  }
}

}  // namespace
}  // namespace cb::test
