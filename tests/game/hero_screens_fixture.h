#pragma once
// The menu's hero screens in a scene of their own: a canvas, the menu's controller with a
// menu panel and a level-selection panel, a mission screen for the carousel to lead to, and
// the hero screens built as the menu builds them. Buttons are pressed by tapping their
// centre on a 1280x720 screen.
#include <string>

#include "engine/core/world.h"
#include "engine/platform/calendar.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_pointer.h"
#include "game/front_end/menu_system.h"
#include "game/scenes/menu_store_panels.h"
#include "tests/game/game_fixture.h"

namespace cb::test {

inline void buildHeroScreensScene(World& world) {
  GameObject& canvas = UiBuilder::canvas(world, "MenuCanvas");
  GameObject& menuObject = world.createObject("MenuSystem");
  auto& menu = menuObject.addComponent<MenuSystem>();
  GameObject& menuPanel = UiBuilder::panel(canvas, "MenuPanel", Placement::stretch(), Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  menuPanel.setActive(false);
  menu.MenuPanel = menuPanel.ref();
  GameObject& levels = UiBuilder::panel(canvas, "LevelSelection", Placement::stretch(), Vec4(0.1f, 0.2f, 0.1f, 1.0f));
  levels.setActive(false);
  menu.LevelSelectionPanel = levels.ref();
  GameObject& missions = UiBuilder::panel(canvas, "MissionSelection", Placement::stretch(), Vec4(0.2f, 0.1f, 0.1f, 1.0f));
  missions.setActive(false);
  StorePanelLinks links;
  links.missionSelectionScreen = missions.ref();
  buildStorePanels(world, canvas, menu, links);
}

class HeroScreens : public GameTest {
 protected:
  static constexpr const char* kScene = "HeroScreensTest";
  static constexpr Vec2 kScreen{1280.0f, 720.0f};

  static constexpr int kDay = 20000;  // a fixed calendar day: 2024-10-04

  HeroScreens() {
    Calendar::of(engine).setToday(kDay);
    engine.scenes().registerScene(kScene, buildHeroScreensScene);
  }

  // Loads the screens and runs their first frame; `open` is shown first ("" for none).
  void openMenu(const char* open = "") {
    engine.scenes().loadNow(kScene);
    frames(1);  // the menu's controller starts on its main panel
    if (*open) show(world().findByPath(open), true);
    frames(1);
  }
  // As the menu's play button does it.
  void openStore() {
    openMenu("MenuCanvas/StorePanel");
    show(world().findByPath("MenuCanvas/MenuPanel"), false);
    show(world().findByPath("StoreElements"), true);
    frames(1);
  }

  // Taps the button's centre; false when nothing that takes taps is there.
  bool tap(const std::string& path) {
    GameObject* o = world().findByPath("MenuCanvas/" + path).get();
    if (!o) {
      ADD_FAILURE() << "no " << path;
      return false;
    }
    const bool pressed = UiPointer::tap(world(), screenRect(*o, kScreen).center(), kScreen);
    frames(1);
    return pressed;
  }
  bool shown(const std::string& path) {
    GameObject* o = world().findByPath(path).get();
    return o && o->activeInHierarchy();
  }
  bool canvasShown(const std::string& path) { return shown("MenuCanvas/" + path); }
  std::string text(const std::string& path) {
    GameObject* o = world().findByPath("MenuCanvas/" + path).get();
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  bool interactable(const std::string& path) {
    GameObject* o = world().findByPath("MenuCanvas/" + path).get();
    const Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->interactable;
  }
  int pref(const std::string& key, int fallback = 0) { return engine.prefs().getInt(key, fallback); }
};

}  // namespace cb::test
