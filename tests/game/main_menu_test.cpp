// The main menu as a player meets it: the sound switches through a level and back, the back
// key on whatever is open, the key settings, the first focus, How to Play and the layout.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "engine/render/frame_collector.h"
#include "engine/render/internal/overhead_bars.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_focus.h"
#include "game/front_end/menu.h"
#include "game/front_end/menu_system.h"
#include "game/presentation/hero_on_show.h"
#include "game/saved_state/pref_keys.h"
#include "game/scenes/hero_outfit.h"
#include "game/gameplay/game_system.h"
#include "tests/game/game_fixture.h"
#include "tests/game/text_ink.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// Loads the menu scene, works it through its buttons, input and stored preferences, and reads back
// what a player would see: the panels shown, their texts and sprites, and where things fall on the
// screen. The tests begin with openMenu, directly or through openSettings, and press then fires a
// button by its path and runs a frame. Preferences belong to the engine and carry over from one
// openMenu to the next within a test, so the order of the cases in a table can matter. The layout
// tests ask for the draw order at several screen sizes and compare rectangles.
const Vec2 kLandscape{1280, 720};

class MainMenu : public GameTest {
 protected:
  MainMenu() {
    engine.addEndOfFrameHook([this] { input().endFrame(); });
  }
  // May be called again within a test: the scene is loaded anew while the preferences stay. Tests
  // that depend on a stored sound switch or hero therefore store it before this call.
  void openMenu() {
    engine.scenes().loadNow("MenuScene");
    engine.frame(kFrame);
    seconds(2.2);  // past the loading overlay of the scene's start
  }
  // Gives a reference and throws when nothing is found, so the helpers below can chain calls
  // without a null check. For an object that may be absent use shown instead.
  GameObject& object(const std::string& path) {
    GameObject* o = find(path.c_str());
    if (!o) throw std::runtime_error("no " + path);  // fails the test
    return *o;
  }
  // A missing object counts as hidden, so expecting false also passes for a misspelt path. The
  // back key test guards against that by first asserting that the same path is shown.
  bool shown(const std::string& path) {
    const GameObject* o = find(path.c_str());
    return o && o->activeInHierarchy();
  }
  // A failed assertion leaves only this helper, and the calling test goes on. The frame at the end
  // lets the press take effect before the caller looks at the screen.
  void press(const std::string& path) {
    std::string error;
    ASSERT_TRUE(object(path).getComponent<Button>()->press(error)) << path << ": " << error;
    frames(1);
  }
  std::string text(const std::string& path) { return object(path).getComponent<Text>()->text; }
  std::string sprite(const std::string& path) { return object(path).getComponent<Image>()->sprite; }
  // Counts all the interstitials recorded so far, so tests compare the number before and after a
  // step instead of expecting zero.
  std::size_t interstitials() {
    return static_cast<std::size_t>(std::count_if(advertising().records().begin(), advertising().records().end(),
                                                  [](const AdRecord& r) { return r.kind == AdKind::Interstitial; }));
  }
};

// ---- the sound switches ----------------------------------------------------------------

TEST_F(MainMenu, AudioSwitchedOffStaysOffThroughALevelItsPauseAndTheNextMenu) {
  // A stored 0 means on and 1 means off. Either switch alone silences everything: with sound at 1
  // and music at 0, both icons show their "off" sprite and IsSound is false.
  const struct {
    const char* what;
    int sound;  // -1: never stored
    int music;
    bool silent;
  } cases[] = {
      {"a fresh install", -1, -1, false},  // first: nothing is stored yet
      {"sound switched off", 1, 0, true},
      {"music switched off", 0, 1, true},
      {"both on again", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the silence left by the case before, so that a paused state seen in the menu was set
    // by the menu itself.
    audio().setPaused(false);
    if (c.sound >= 0) engine.prefs().setInt(PrefKeys::sound, c.sound);
    if (c.music >= 0) engine.prefs().setInt(PrefKeys::music, c.music);
    openMenu();
    EXPECT_EQ(audio().paused(), c.silent) << "in the menu";
    const char* state = c.silent ? "off" : "on";
    EXPECT_EQ(sprite("MenuCanvas/SettingPanel/Box/SoundButton/Icon"), std::string("sound_") + state);
    EXPECT_EQ(sprite("MenuCanvas/SettingPanel/Box/MusicButton/Icon"), std::string("music_") + state);
    EXPECT_EQ(gameState(engine).IsSound, !c.silent);
    playLevel(2);
    EXPECT_EQ(audio().paused(), c.silent) << "as the level starts";
    GameSystem* level = world().findComponent<GameSystem>();
    ASSERT_NE(level, nullptr);
    // Pausing and resuming touch the audio too, so a resume that simply turned it back on would
    // undo the player's switch.
    level->Paused();
    level->OnResumePressed();
    EXPECT_EQ(audio().paused(), c.silent) << "after the pause";
    openMenu();
    EXPECT_EQ(audio().paused(), c.silent) << "in the next menu";
  }
}

// ---- the back key ------------------------------------------------------------------------

TEST_F(MainMenu, TheBackKeyClosesWhateverIsOpenAndStartsNoQuitUnderIt) {
  const std::string menu = "MenuCanvas/MenuPanel/";
  // Each row opens one screen by its own route, run after a fresh openMenu. The deeper screens are
  // reached through the ones before them, which shows that the back key goes back a single step:
  // from the level index to the missions, not to the menu.
  const struct {
    const char* what;
    std::function<void()> open;
    const char* closed;    // hidden by the back key
    const char* back;      // shown again (empty: nothing more)
  } cases[] = {
      {"settings", [&] { press(menu + "SettingsButton"); }, "MenuCanvas/SettingPanel", ""},
      {"privacy", [&] { press(menu + "PrivacyButton"); }, "MenuCanvas/PrivecyPanel", ""},
      {"how to play", [&] { press(menu + "HelpButton"); }, "MenuCanvas/HelpPanel", ""},
      {"feedback", [&] { object("MenuCanvas/FeedBackPanel").setActive(true); }, "MenuCanvas/FeedBackPanel",
       ""},
      {"quit button's question", [&] { press(menu + "QuitButton"); }, "MenuCanvas/ExitScreen",
       "MenuCanvas/MenuPanel/PlayButton"},
      {"back key's question",
       [&] { world().findComponent<MenuSystem>()->forQuit(); },
       "MenuCanvas/QuitPanel", "MenuCanvas/MenuPanel/PlayButton"},
      {"hero carousel", [&] { press(menu + "MissionsButton"); }, "MenuCanvas/PlayerSelection",
       "MenuCanvas/MenuPanel/PlayButton"},
      {"missions",
       [&] {
         // The missions button leads to the hero carousel first, and selecting a hero there brings
         // up the missions.
         press(menu + "MissionsButton");
         press("MenuCanvas/PlayerSelection/Cards/1/Select");
       },
       "MenuCanvas/MissionSelectionScreen", "MenuCanvas/PlayerSelection"},
      {"level index",
       [&] {
         press(menu + "MissionsButton");
         press("MenuCanvas/PlayerSelection/Cards/1/Select");
         press("MenuCanvas/MissionSelectionScreen/Mission1Button");
       },
       "MenuCanvas/LevelSelectionScreen", "MenuCanvas/MissionSelectionScreen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openMenu();
    c.open();
    ASSERT_TRUE(shown(c.closed));
    // Taken after the screen is open, so an advert asked for on the way in does not count against
    // the back key.
    const std::size_t adverts = interstitials();
    input().pressBack();
    frames(1);
    EXPECT_FALSE(shown(c.closed));
    if (*c.back) {
      EXPECT_TRUE(shown(c.back));
    }
    EXPECT_FALSE(shown("MenuCanvas/LoadingPanel")) << "a quit sequence started";
    // Long enough for a delayed quit to show itself: the loading panel is checked right after the
    // key, the question and the advert only after this wait.
    seconds(4.2);
    EXPECT_FALSE(shown("MenuCanvas/QuitPanel")) << "the quit question came up";
    EXPECT_EQ(interstitials(), adverts) << "an advert was asked for";
  }
}

// ---- the keys ------------------------------------------------------------------------------

class KeySettings : public MainMenu {
 protected:
  void openSettings() {
    openMenu();
    press("MenuCanvas/MenuPanel/SettingsButton");
  }
  // The action's name is part of the object's name, so "Fire1" reads the label under KeyFire1,
  // whatever word the player sees there.
  std::string keyLabel(const char* action) { return text(std::string("MenuCanvas/SettingPanel/Box/Key") + action + "/Label"); }
  // Gives an empty string when nothing is stored for the action, which is how the tests tell that
  // no key was written.
  std::string saved(const char* action) { return engine.prefs().getString(PrefKeys::Key(action), ""); }
};

TEST_F(KeySettings, EveryActionIsNamedForWhatItDoesAndCanBeGivenANewKey) {
  openSettings();
  // The new keys differ from one another and from all the old keys in the table, so no row takes a
  // key away from another action. That case has its own test below.
  const struct {
    const char* action;
    const char* label;
    const char* newKey;
  } cases[] = {{"Fire1", "Punch: J", "N"},      {"Kick", "Kick: K", "U"},    {"Special", "Special: L", "O"},
               {"Jump", "Jump: Space", "B"},    {"Transform", "Monster: M", "T"}, {"HeroForm", "Hero: H", "Y"},
               {"Lift", "Lift: E", "R"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(keyLabel(c.action), c.label);
    press(std::string("MenuCanvas/SettingPanel/Box/Key") + c.action);
    // Only the part from the colon on is compared, so "Punch: press a key" is checked as ": press
    // a key".
    EXPECT_EQ(keyLabel(c.action).substr(keyLabel(c.action).find(':')), ": press a key");
    frames(30);  // the player looks for the key
    // The test answers in the player's place: first the key pressed, then the actions with the
    // keys they hold after it.
    input().answerKeyCapture(c.newKey, {{c.action, c.newKey}});
    frames(1);
    EXPECT_EQ(saved(c.action), c.newKey);
    // Keeps the name before the colon and puts the new key after it: "Punch: J" with "N" becomes
    // "Punch: N".
    EXPECT_EQ(keyLabel(c.action), std::string(c.label).substr(0, std::string(c.label).find(':')) + ": " + c.newKey);
  }
}

TEST_F(KeySettings, AKeyTakenFromAnotherActionMovesThatActionToTheOldKey) {
  openSettings();
  press("MenuCanvas/SettingPanel/Box/KeyLeft");
  // Left takes D from Right, and Right gets the A that Left had. Jump is in the answer with the
  // key it already has, to show that only changed keys are stored.
  input().answerKeyCapture("D", {{"Left", "D"}, {"Right", "A"}, {"Jump", "Space"}});
  frames(1);
  EXPECT_EQ(saved("Left"), "D");
  EXPECT_EQ(saved("Right"), "A");
  EXPECT_EQ(saved("Jump"), "") << "an unchanged key is not written";
  EXPECT_EQ(keyLabel("Right"), "Right: A");
}

TEST_F(KeySettings, EscapeDuringARemapCancelsItAndStartsNoQuit) {
  openSettings();
  press("MenuCanvas/SettingPanel/Box/KeyJump");
  frames(10);
  // Counted while the remap waits, so that any advert after the Escape shows up as a difference.
  const std::size_t adverts = interstitials();
  input().pressBack();
  frames(1);
  EXPECT_EQ(keyLabel("Jump"), "Jump: Space");
  EXPECT_EQ(input().keyCaptureAction(), "");
  EXPECT_TRUE(shown("MenuCanvas/SettingPanel")) << "the Escape that cancels closes nothing";
  seconds(4.2);
  EXPECT_FALSE(shown("MenuCanvas/LoadingPanel"));
  EXPECT_FALSE(shown("MenuCanvas/QuitPanel"));
  EXPECT_EQ(interstitials(), adverts);
  EXPECT_EQ(saved("Jump"), "");
}

TEST_F(KeySettings, ClosingTheSettingsWhileARemapWaitsCancelsIt) {
  openSettings();
  press("MenuCanvas/SettingPanel/Box/KeyKick");
  press("MenuCanvas/SettingPanel/Box/CloseButton");
  EXPECT_EQ(input().keyCaptureAction(), "") << "the next key in a fight would become the kick";
  // An answer that arrives after the cancel must be dropped. If it were still taken, Space would
  // be stored for the kick.
  input().answerKeyCapture("Space", {{"Kick", "Space"}});
  frames(1);
  EXPECT_EQ(saved("Kick"), "");
}

// ---- focus, help and the questions ---------------------------------------------------------

TEST_F(MainMenu, TheKeyboardFocusStartsOnPlayAndEnterPlays) {
  openMenu();
  EXPECT_TRUE(UiFocus::focused(world(), kLandscape) == object("MenuCanvas/MenuPanel/PlayButton").ref());
  ASSERT_TRUE(UiFocus::submit(world(), kLandscape));
  // Play leads to the store panel, so seeing it open shows that the submit reached the focused
  // Play button.
  EXPECT_TRUE(shown("MenuCanvas/StorePanel"));
}

TEST_F(MainMenu, HowToPlayListsEveryControlWithTheKeysThePlayerGaveThem) {
  openMenu();
  press("MenuCanvas/MenuPanel/HelpButton");
  std::vector<std::string> lines;
  for (int i = 0; i < 9; ++i) lines.push_back(text("MenuCanvas/HelpPanel/Box/Line" + std::to_string(i)));
  for (const char* control : {"Move: W A S D", "Jump: Space", "Punch: J", "Kick: K", "Special: L",
                              "Monster, hero, lift: M H E", "Back and pause: Escape"}) {
    // Searching backwards from position 0 can match only at the start of the line, so this asks
    // whether the line begins with the control. Text after the keys does not matter, nor does the
    // order of the lines.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(control, 0) == 0; }))
        << control;
  }
  press("MenuCanvas/HelpPanel/Box/CloseButton");
  // Changed while the panel is closed: opening it a second time has to read the keys again and not
  // show the lines written the first time.
  engine.prefs().setString(PrefKeys::Key("Kick"), "U");
  press("MenuCanvas/MenuPanel/HelpButton");
  EXPECT_EQ(text("MenuCanvas/HelpPanel/Box/Line3").rfind("Kick: U", 0), 0u);
}

TEST_F(MainMenu, BothQuitDialoguesAskTheSameQuestion) {
  openMenu();
  // Compared with each other and not with a fixed text, so the question may be reworded, but only
  // in both places at once.
  EXPECT_EQ(text("MenuCanvas/QuitPanel/Box/Question"), text("MenuCanvas/ExitScreen/Box/Question"));
}

// ---- layout --------------------------------------------------------------------------------

const Vec2 kShapes[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2400}};

std::string named(Vec2 size) {
  return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

TEST_F(MainMenu, ThePulsingTitleAtItsLargestKeepsClearOfEveryButtonAndOnTheScreen) {
  TextInk ink;
  // The title's size is measured from its drawn letters, which needs the font, so without it the
  // test is skipped and does not count as passed.
  if (!ink.ready()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  openMenu();
  const GameObject& title = object("MenuCanvas/MenuPanel/MenuBG/Title");
  for (const Vec2 size : kShapes) {
    SCOPED_TRACE(named(size));
    const std::vector<UiNode> nodes = uiDrawOrder(world(), size);
    const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.object == &title; });
    ASSERT_NE(node, nodes.end());
    const Text* t = title.getComponent<Text>();
    // Builds the title's draw by hand at the peak of its pulse instead of waiting for that moment.
    // The unzoomed rectangle is used because the zoom is given separately; the node's current zoom
    // would otherwise be counted as well.
    UiDraw d;
    d.kind = UiDrawKind::Text;
    d.rect = node->unzoomed();
    d.zoom = Vec2(Menu::kTitlePulse);
    d.text = t->text;
    d.pixelSize = t->fontSize * node->scale;
    d.align = t->align;
    const Rect r = ink.of(d).bounds;
    EXPECT_TRUE(r.min.x >= 0 && r.max.x <= size.x && r.min.y >= 0 && r.max.y <= size.y) << "runs off the screen";
    for (const UiNode& n : nodes) {
      if (!n.object->getComponent<Button>()) continue;
      // The comparisons are strict, so edges that only touch do not count: a title ending at x 300
      // beside a button starting at 300 is clear of it.
      const bool overlap = r.min.x < n.rect.max.x && n.rect.min.x < r.max.x && r.min.y < n.rect.max.y && n.rect.min.y < r.max.y;
      EXPECT_FALSE(overlap) << "runs into " << n.object->path();
    }
  }
}

// A phone taller than the 720x1280 layout spreads each screen's rows over its height: no
// band across the screen is left empty between them.
TEST_F(MainMenu, ATallPhonesScreensHaveNoEmptyBandsBetweenTheirRows) {
  openMenu();
  struct Screen {
    const char* panel;
    std::vector<const char*> show;  // the panel, and what it lies in, shown as a press would
  };
  // The menu panel needs nothing shown because it is open already. For the others the outer panel
  // comes before the one inside it, and they are hidden again in reverse, so each screen starts
  // from the plain menu.
  const Screen screens[] = {
      {"MenuCanvas/MenuPanel", {}},
      {"MenuCanvas/LevelSelectionPanel/Modespanle", {"MenuCanvas/LevelSelectionPanel"}},
      {"MenuCanvas/LevelSelectionPanel/Mode1", {"MenuCanvas/LevelSelectionPanel", "MenuCanvas/LevelSelectionPanel/Mode1"}},
      {"MenuCanvas/MissionSelectionScreen", {"MenuCanvas/MissionSelectionScreen"}},
      {"MenuCanvas/LevelSelectionScreen/Mission1",
       {"MenuCanvas/LevelSelectionScreen", "MenuCanvas/LevelSelectionScreen/Mission1"}},
  };
  for (const Screen& screen : screens) {
    for (const char* path : screen.show) object(path).setActive(true);
    const GameObject& panel = object(screen.panel);
    for (const Vec2 size : {Vec2(720, 1280), Vec2(1080, 1920), Vec2(1080, 2400), Vec2(1080, 2520)}) {
      SCOPED_TRACE(std::string(screen.panel) + " at " + named(size));
      std::vector<Rect> rows;
      for (const UiNode& n : uiDrawOrder(world(), size)) {
        const bool content = n.object->getComponent<Button>() || n.object->getComponent<Text>();
        // The menu panel stays active behind the other screens, so the draw order can hold rows
        // that are not this screen's. Walking up the parents keeps only what lies in the panel, at
        // any depth.
        bool inPanel = false;
        for (const GameObject* o = n.object; o && !inPanel; o = o->transform().parent().get()) inPanel = o == &panel;
        if (content && inPanel) rows.push_back(n.rect);
      }
      // Stops the test before rows.front() is read from an empty list, and keeps a nearly empty
      // panel from passing for lack of gaps.
      ASSERT_GT(rows.size(), 3u);
      std::sort(rows.begin(), rows.end(), [](const Rect& a, const Rect& b) { return a.min.y < b.min.y; });
      // Sweeps down the sorted rows, keeping the lowest edge reached so far. With rows at 0-100,
      // 20-60 and 150-200, the second leaves the edge at 100 and the third gives a gap of 50.
      // Without the maximum, the short second row would pull the edge back to 60 and make that gap
      // 90. Space above the first row and below the last is not measured.
      float reached = rows.front().max.y;
      float widest = 0.0f;
      for (const Rect& r : rows) {
        widest = std::max(widest, r.min.y - reached);
        reached = std::max(reached, r.max.y);
      }
      // The limit grows with the screen: 76.8 pixels at a height of 1280, 144 at 2400.
      EXPECT_LE(widest, 0.06f * size.y) << "an empty band of " << widest << " pixels";
    }
    for (auto it = screen.show.rbegin(); it != screen.show.rend(); ++it) object(*it).setActive(false);
  }
}

// ---- the hero on show ------------------------------------------------------------------

bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Where the hero on show falls on the screen, drawn from the view the renderer takes: the
// box round him from his feet to above a hat's crown, his arms out a little.
Rect heroOnScreen(const World& world, const GameObject& hero, Vec2 size) {
  CameraRig rig;
  const CameraPose pose = framedBy(world, size, rig.update(world, Scenery{}, kFrame));
  const glm::mat4 vp = viewProjectionOf(pose, size);
  // Starts inside out, so the first corner projected sets both ends of the box and the others can
  // only widen it.
  Rect r{Vec2(1e9f), Vec2(-1e9f)};
  const Vec3 feet = hero.transform().position();
  for (float dx : {-0.5f, 0.5f}) {
    for (float dz : {-0.5f, 0.5f}) {
      for (float dy : {0.0f, 2.1f}) {
        const glm::vec4 c = vp * glm::vec4(feet + Vec3(dx, dy, dz), 1.0f);
        // One such corner gives up the whole box, since dividing by a w of zero or less would not
        // give a usable point on the screen.
        if (c.w <= 0.0f) return {};  // behind the eye
        // Dividing by w gives -1 to 1 across the view, which is then stretched to pixels: 0 lands
        // at 640 on a screen 1280 wide.
        const Vec2 p((c.x / c.w * 0.5f + 0.5f) * size.x, (c.y / c.w * 0.5f + 0.5f) * size.y);
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
      }
    }
  }
  return r;
}

TEST_F(MainMenu, TheHeroOnShowStandsInViewUnderNoButtonAndClearOfTheTitle) {
  TextInk ink;
  openMenu();
  const HeroOnShow* onShow = world().findComponent<HeroOnShow>();
  ASSERT_NE(onShow, nullptr);
  const GameObject* hero = onShow->heroes.front().get();
  ASSERT_TRUE(hero && hero->activeInHierarchy());
  const GameObject& title = object("MenuCanvas/MenuPanel/MenuBG/Title");
  // Along his sway and the view's drift.
  for (int moment = 0; moment < 4; ++moment) {
    seconds(2.5);
    for (const Vec2 size : kShapes) {
      SCOPED_TRACE(named(size) + " at " + std::to_string(moment));
      const Rect r = heroOnScreen(world(), *hero, size);
      EXPECT_TRUE(r.min.x >= 0 && r.max.x <= size.x && r.min.y >= 0 && r.max.y <= size.y) << "out of the view";
      // Comes to 0.3 of the shorter side: 216 pixels at both 1280x720 and 720x1280. A portrait
      // screen would otherwise ask for a hero too tall for its width.
      EXPECT_GT(r.size().y, 0.3f * size.y * std::min(1.0f, size.x / size.y)) << "too small to read";
      for (const UiNode& n : uiDrawOrder(world(), size)) {
        if (n.object->getComponent<Button>()) {
          EXPECT_FALSE(overlaps(r, n.rect)) << "under " << n.object->path();
        }
        // Without the font only the title's part is left out; the view and button checks still
        // run.
        if (n.object != &title || !ink.ready()) continue;
        UiDraw d;
        d.kind = UiDrawKind::Text;
        d.rect = n.unzoomed();
        d.zoom = Vec2(Menu::kTitlePulse);
        d.text = title.getComponent<Text>()->text;
        d.pixelSize = title.getComponent<Text>()->fontSize * n.scale;
        EXPECT_FALSE(overlaps(r, ink.of(d).bounds)) << "under the title";
      }
    }
  }
}

TEST_F(MainMenu, TheHeroOnShowIsTheChosenHeroWhenOwnedDressedAsHeWears) {
  struct Case {
    int selected;
    bool owned;
    int shown;
  };
  // A chosen hero who is owned is shown. One not owned, or a number with no model such as 9 or -1,
  // falls back to hero 0.
  const Case cases[] = {{2, true, 2}, {3, false, 0}, {9, true, 0}, {-1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("selected " + std::to_string(c.selected));
    engine.prefs().setInt(PrefKeys::SelectedPlayer, c.selected);
    // Number 9 is bought as well, so its fallback cannot be put down to a missing purchase. Number
    // -1 is left out because it names no hero to buy.
    if (c.owned && c.selected > 0) engine.prefs().setInt(PrefKeys::PurchasedCar(c.selected), 1);
    engine.prefs().setInt(PrefKeys::Hat[1], 1);
    openMenu();
    const HeroOnShow* onShow = world().findComponent<HeroOnShow>();
    ASSERT_NE(onShow, nullptr);
    for (int i = 0; i < static_cast<int>(onShow->heroes.size()); ++i) {
      const GameObject* model = onShow->heroes[static_cast<std::size_t>(i)].get();
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->activeInHierarchy(), i == c.shown) << "hero " << i;
      if (i == c.shown) {
        EXPECT_EQ(shownHat(*model), 2);
      }
    }
  }
}

// The store's stand and the other screens keep their own views; back on the menu he is there again.
TEST_F(MainMenu, TheHeroOnShowLeavesWithTheMenuAndComesBackWithIt) {
  openMenu();
  // Looked up again after every press, because the camera found changes with the screen that is
  // open.
  const Camera* view = world().findComponent<Camera>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject().name(), "HeroOnShowCamera");
  press("MenuCanvas/MenuPanel/PlayButton");
  view = world().findComponent<Camera>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject().name(), "StoreCamera");
  press("MenuCanvas/StorePanel/Showroom/Header/BackButton");
  frames(2);
  view = world().findComponent<Camera>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject().name(), "HeroOnShowCamera");
}

}  // namespace
}  // namespace cb::test
