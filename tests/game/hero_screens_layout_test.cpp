// The hero screens laid out on a phone held upright, a phone on its side and a desktop
// window: every button a player can reach lies on the screen, clear of every other, with
// room for its label.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_pointer.h"
#include "game/front_end/player_selection.h"
#include "tests/game/hero_screens_fixture.h"

namespace cb::test {
namespace {

// Sizes are in pixels. One loaded scene serves every shape, because the size is handed to
// screenRect and hitTest on each call rather than set on a window.
struct Shape {
  const char* name;
  Vec2 size;
};
const Shape kShapes[] = {{"portrait phone", {720, 1280}}, {"landscape phone", {1280, 720}}, {"desktop", {1920, 1080}}};

// `open` runs on a freshly loaded scene. To bring up a nested panel it has to show the parent as
// well, since a child of a hidden panel is not active in the hierarchy.
struct ScreenCase {
  const char* name;
  std::function<void(HeroScreens&, World&)> open;
};

class HeroScreensLayout : public HeroScreens {
 protected:
  // Buttons that a tap at their centre would press: shown, and not under another panel.
  std::vector<GameObject*> reachable(Vec2 screen) {
    std::vector<GameObject*> out;
    for (Button* b : world().findComponents<Button>()) {
      GameObject& o = b->gameObject();
      // Asked again for each window size, because a panel that covers a button's centre in one
      // shape may miss it in another.
      if (UiPointer::hitTest(world(), screenRect(o, screen).center(), screen) == o.ref()) out.push_back(&o);
    }
    return out;
  }

  void check(const std::string& screenName, Vec2 screen, const std::string& shape) {
    const std::vector<GameObject*> buttons = reachable(screen);
    // Without this floor, a screen that failed to open would give an empty list and the loop below
    // would pass having checked nothing.
    EXPECT_GE(buttons.size(), 3u) << screenName << " on a " << shape << ": hardly anything to press";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const Rect r = screenRect(*buttons[i], screen);
      const std::string where = screenName + " on a " + shape + ": " + buttons[i]->path();
      EXPECT_GE(r.min.x, 0.0f) << where;
      EXPECT_GE(r.min.y, 0.0f) << where;
      EXPECT_LE(r.max.x, screen.x) << where;
      EXPECT_LE(r.max.y, screen.y) << where;
      // The least height grows with the window: 40 px at a height of 1280, 22.5 px at 720 and
      // 33.75 px at 1080.
      EXPECT_GE(r.size().y, 40.0f * screen.y / 1280.0f) << where << ": too small to hit";
      // A label's width at about 0.55 em a character must fit the button.
      if (const Text* label = buttons[i]->getComponentInChildren<Text>()) {
        // Font sizes are taken as given for a 720-high screen. A six-letter label at size 20 needs
        // 0.55 * 20 * 1.5 * 6 = 99 px on the desktop, where the scale is 1080 / 720 = 1.5.
        const float scale = screen.y / 720.0f;
        const float needed = 0.55f * label->fontSize * scale * static_cast<float>(label->text.size());
        EXPECT_LE(needed, r.size().x) << where << ": \"" << label->text << "\" does not fit";
      }
      // Starting at i + 1 compares each pair once and never a button with itself.
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const Rect q = screenRect(*buttons[j], screen);
        // The comparisons are strict, so buttons that only share an edge do not overlap.
        const bool overlap = r.min.x < q.max.x && q.min.x < r.max.x && r.min.y < q.max.y && q.min.y < r.max.y;
        EXPECT_FALSE(overlap) << where << " overlaps " << buttons[j]->path();
      }
    }
  }
};

TEST_F(HeroScreensLayout, EveryScreenFitsEveryWindowShape) {
  const std::vector<ScreenCase> screens{
      {"hero carousel, first hero", [](HeroScreens&, World& w) { show(w.findByPath("MenuCanvas/PlayerSelection"), true); }},
      {"hero carousel, third hero",
       [](HeroScreens&, World& w) {
         show(w.findByPath("MenuCanvas/PlayerSelection"), true);
         // The carousel counts its cards from 1, so 3 is the card of hero 2.
         w.findComponent<PlayerSelection>(true)->characterNo = 3;
       }},
      {"hero carousel, last hero",
       [](HeroScreens&, World& w) {
         show(w.findByPath("MenuCanvas/PlayerSelection"), true);
         w.findComponent<PlayerSelection>(true)->characterNo = 6;
       }},
      {"showroom", [](HeroScreens&, World& w) { show(w.findByPath("MenuCanvas/StorePanel"), true); }},
      {"showroom with the hats",
       [](HeroScreens&, World& w) {
         show(w.findByPath("MenuCanvas/StorePanel"), true);
         show(w.findByPath("MenuCanvas/StorePanel/Showroom/HatsPanel"), true);
       }},
      {"showroom with the glasses",
       [](HeroScreens&, World& w) {
         show(w.findByPath("MenuCanvas/StorePanel"), true);
         show(w.findByPath("MenuCanvas/StorePanel/Showroom/ShadesPanel"), true);
       }},
      {"hero store",
       [](HeroScreens&, World& w) {
         show(w.findByPath("MenuCanvas/StorePanel"), true);
         // The showroom is up when the store panel opens, so it has to go before the hero store is
         // measured alone.
         show(w.findByPath("MenuCanvas/StorePanel/Showroom"), false);
         show(w.findByPath("MenuCanvas/StorePanel/HeroStore"), true);
       }},
  };
  for (const ScreenCase& s : screens) {
    // Reloading the scene for each case keeps the panels shown by one case from covering the
    // buttons of the next.
    openMenu();
    s.open(*this, world());
    // The carousel gets these frames to turn to the card set in characterNo before anything is
    // measured.
    frames(2);
    for (const Shape& shape : kShapes) check(s.name, shape.size, shape.name);
  }
}

// These boxes are measured without being shown, as their rectangles follow from the layout alone.
// Only the box is held to the window's edges here, not the width of its message.
TEST_F(HeroScreensLayout, NoticesAndMessagesFitEveryWindowShape) {
  openMenu();
  for (const char* path : {"MenuCanvas/StorePanel/HeroStore/DialoguePanel", "MenuCanvas/StorePanel/Showroom/NotEnoughCash"}) {
    for (const Shape& shape : kShapes) {
      const Rect box = screenRect(*world().findByPath(path).get(), shape.size);
      EXPECT_GE(box.min.x, 0.0f) << path << " on a " << shape.name;
      EXPECT_LE(box.max.x, shape.size.x) << path << " on a " << shape.name;
      EXPECT_GE(box.min.y, 0.0f) << path << " on a " << shape.name;
      EXPECT_LE(box.max.y, shape.size.y) << path << " on a " << shape.name;
    }
  }
}

}  // namespace
}  // namespace cb::test
