// The keyboard and controller focus: where the first move lands, moves by direction, what
// cannot take the focus, and the press of the focused button.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_focus.h"
#include "tests/engine/ui/ui_test_support.h"

namespace cb::test {
namespace {

class Focus : public EngineTest {
 protected:
  GameObject& menu(bool navigable = true) {
    GameObject& c = UiBuilder::canvas(world(), "Menu");
    c.getComponent<Canvas>()->navigable = navigable;
    return c;
  }
  Button& box(GameObject& parent, const char* name, Vec2 centre) {
    Button& b = UiBuilder::button(parent, name, "", Placement::at({0, 0}, centre - Vec2(50, 25), {100, 50}));
    b.bind(board->object(), Scoreboard::kTypeName, "Add", {Value(1), Value(std::string(name))});
    return b;
  }
  std::string focused() {
    GameObject* o = UiFocus::focused(world(), kScreen).get();
    return o ? o->name() : "";
  }
  std::string move(FocusMove m) {
    UiFocus::move(world(), kScreen, m);
    return focused();
  }

  Scoreboard* board = &world().createObject("Board").addComponent<Scoreboard>();
};

TEST_F(Focus, MovesToTheNearestButtonEachWayAndStaysAtTheEdges) {
  GameObject& c = menu();
  //  A   B   C      (y 600)
  //      D          (y 400)
  box(c, "A", {200, 600});
  box(c, "B", {400, 600});
  box(c, "C", {600, 600});
  box(c, "D", {420, 400});
  EXPECT_EQ(focused(), "");
  EXPECT_EQ(move(FocusMove::Down), "A") << "the first move takes the top-left button";
  EXPECT_EQ(move(FocusMove::Right), "B");
  EXPECT_EQ(move(FocusMove::Down), "D");
  EXPECT_EQ(move(FocusMove::Down), "D") << "nothing below: the focus stays";
  EXPECT_EQ(move(FocusMove::Up), "B") << "straight up beats the diagonal";
  EXPECT_EQ(move(FocusMove::Right), "C");
  EXPECT_EQ(move(FocusMove::Right), "C");
  EXPECT_TRUE(UiFocus::submit(world(), kScreen));
  EXPECT_EQ(board->calls, std::vector<std::string>{"Add 1 C"});
}

TEST_F(Focus, SkipsButtonsThatAreLockedHiddenCoveredOrOnATouchLayer) {
  GameObject& c = menu();
  Button& locked = box(c, "Locked", {200, 600});
  locked.interactable = false;
  box(c, "Hidden", {400, 600}).gameObject().setActive(false);
  box(c, "Covered", {600, 600});
  box(c, "Open", {800, 600});
  GameObject& hud = menu(false);
  box(hud, "Touch", {1000, 600});
  // A dialogue over "Covered" takes its taps, so it cannot take the focus either.
  GameObject& top = UiBuilder::canvas(world(), "Dialogue", 5);
  top.getComponent<Canvas>()->navigable = true;
  UiBuilder::panel(top, "Shade", Placement::at({0, 0}, {500, 500}, {200, 200}), Vec4(0, 0, 0, 0.5f));

  std::vector<std::string> names;
  for (ObjectRef r : UiFocus::candidates(world(), kScreen)) names.push_back(r.get()->name());
  EXPECT_EQ(names, std::vector<std::string>{"Open"});
  EXPECT_EQ(move(FocusMove::Left), "Open");
  // Once the focused button is hidden the focus is gone, and Enter presses nothing.
  world().findByPath("Menu/Open").get()->setActive(false);
  EXPECT_EQ(focused(), "");
  EXPECT_FALSE(UiFocus::submit(world(), kScreen));
  EXPECT_TRUE(board->calls.empty());
}

// A screen's main button holds the focus before any move, so Enter presses it at once; and
// the focus comes back to it when the button that held it goes away.
TEST_F(Focus, TheFocusRestsOnAScreensFirstButtonUntilMovedAndReturnsToIt) {
  GameObject& c = menu();
  box(c, "Side", {200, 600});  // top-left: where a first move would land
  Button& main = box(c, "Main", {600, 500});
  main.firstFocus = true;
  box(c, "Below", {600, 300});
  EXPECT_EQ(focused(), "Main");
  EXPECT_TRUE(UiFocus::submit(world(), kScreen));
  EXPECT_EQ(board->calls, std::vector<std::string>{"Add 1 Main"});
  EXPECT_EQ(move(FocusMove::Down), "Below") << "moves start from the first button";
  world().findByPath("Menu/Below").get()->setActive(false);
  EXPECT_EQ(focused(), "Main");
  // Covered by a dialogue, it cannot hold the focus.
  GameObject& top = UiBuilder::canvas(world(), "Dialogue", 5);
  top.getComponent<Canvas>()->navigable = true;
  UiBuilder::panel(top, "Shade", Placement::stretch(), Vec4(0, 0, 0, 0.5f));
  EXPECT_EQ(focused(), "");
}

TEST_F(Focus, PortraitScreensUseThePortraitPlacementAndFitInsideKeepsTheLayoutOnScreen) {
  GameObject& c = UiBuilder::canvas(world(), "Menu");
  auto* canvas = c.getComponent<Canvas>();
  canvas->fitInside = true;
  canvas->portraitResolution = Vec2(720, 1280);
  GameObject& b = UiBuilder::group(c, "Wide", Placement::at({0.5f, 0.5f}, {0, 0}, {1200, 100}));
  UiBuilder::portrait(b, Placement::at({0.5f, 0.5f}, {0, 300}, {600, 100}));
  // Landscape: the reference 1280x720 fills a 1920x1080 screen.
  EXPECT_EQ(screenRect(b, {1920, 1080}), (Rect{{60, 465}, {1860, 615}}));
  // Portrait: 720x1280 units on a 1080x1920 screen, the portrait placement.
  EXPECT_EQ(screenRect(b, {1080, 1920}), (Rect{{90, 1335}, {990, 1485}}));
  // A landscape screen narrower than the reference scales by its width, so the row fits.
  EXPECT_FLOAT_EQ(screenRect(b, {1000, 720}).size().x, 1200.0f * 1000.0f / 1280.0f);
}

}  // namespace
}  // namespace cb::test
