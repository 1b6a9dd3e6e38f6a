/*
 * Checks which button a point on the screen reaches, through UiPointer::hitTest and, in the last
 * test, through tap, which also presses it. Points are in pixels from the bottom-left corner with
 * y going up; on kScreen one canvas unit is one pixel, so placements and points can be compared
 * directly. The outcome depends on draw order: the topmost thing that catches taps decides, and
 * gives its own button, the button it sits in, or an empty reference that also shields what lies
 * below.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_pointer.h"
#include "tests/engine/ui/ui_test_support.h"

namespace cb::test {
namespace {

class HitTest : public EngineTest {
 protected:
  ObjectRef hit(Vec2 p) { return UiPointer::hitTest(world(), p, kScreen); }
  // A label-less button: a white box that catches taps.
  Button& box(GameObject& parent, const char* name, Vec2 bottomLeft, Vec2 size) {
    // The anchor serves as the pivot too, so bottomLeft is the box's own corner, measured from the
    // parent's corner.
    return UiBuilder::button(parent, name, "", Placement::at({0, 0}, bottomLeft, size));
  }
};

TEST_F(HitTest, OverlappingButtonsGoToTheOneDrawnLast) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  Button& first = box(canvas, "First", {100, 100}, {200, 100});   // x 100..300
  Button& second = box(canvas, "Second", {250, 100}, {200, 100});  // x 250..450, over First
  // Covers x and y 100..160, counted from First's corner. (150, 150) is therefore in both and goes
  // to Inner, while (200, 150) is in First alone.
  Button& inner = box(first.gameObject(), "Inner", {0, 0}, {60, 60});  // child: drawn over First

  EXPECT_TRUE(hit({150, 150}) == inner.object());
  EXPECT_TRUE(hit({200, 150}) == first.object());
  EXPECT_TRUE(hit({275, 150}) == second.object());
  EXPECT_TRUE(hit({400, 150}) == second.object());
  EXPECT_FALSE(hit({500, 150}));
  EXPECT_FALSE(hit({200, 250}));
}

TEST_F(HitTest, ButtonsOutOfPlayLetTheTapThroughOrBlockIt) {
  // Nothing is an empty reference: Top's image still stops the tap, so Lower does not get it
  // although Top cannot be pressed.
  enum class Gets { Top, Lower, Nothing };
  struct Case {
    const char* name;
    std::function<void(Button& top)> change;
    Gets expected;
  };
  const Case cases[] = {
      {"in play", [](Button&) {}, Gets::Top},
      {"hidden", [](Button& b) { b.gameObject().setActive(false); }, Gets::Lower},
      {"parent hidden", [](Button& b) { b.transform().parent()->setActive(false); }, Gets::Lower},
      {"being destroyed", [](Button& b) { b.gameObject().world().destroy(b.object()); }, Gets::Lower},
      {"button disabled, its image still catches", [](Button& b) { b.setEnabled(false); }, Gets::Nothing},
      {"not interactable, its image still catches", [](Button& b) { b.interactable = false; }, Gets::Nothing},
      {"not interactable, no image",
       [](Button& b) {
         b.interactable = false;
         // Switching the button off is not enough, as the row above shows; its image has to stop
         // catching taps as well.
         b.gameObject().getComponent<Image>()->raycastTarget = false;
       },
       Gets::Lower},
  };
  for (const auto& c : cases) {
    world().clear();
    GameObject& canvas = UiBuilder::canvas(world(), "Menu");
    Button& lower = box(canvas, "Lower", {0, 0}, {100, 100});
    // Catches no taps itself, and lets a case hide Top's parent without hiding Lower.
    GameObject& holder = UiBuilder::group(canvas, "Holder", Placement::stretch());
    Button& top = box(holder, "Top", {0, 0}, {100, 100});
    // Taken before the change, since one case destroys Top. No frame runs before the hit test, so
    // a button marked for destruction must drop out at once.
    const ObjectRef topRef = top.object();
    c.change(top);
    const ObjectRef expected = c.expected == Gets::Top     ? topRef
                               : c.expected == Gets::Lower ? lower.object()
                                                           : ObjectRef();
    EXPECT_TRUE(hit({50, 50}) == expected) << c.name;
  }
}

TEST_F(HitTest, PanelsBlockButtonsUnderThemButNotTheirOwnContent) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  Button& play = UiBuilder::button(canvas, "Play", "Play", Placement::at({0.5f, 0.5f}, {0, 0}, {300, 80}));
  // Spans x 500..540 and y 340..380: 10 in from the button's left edge at 490, centred on its
  // height. onIcon, at 640 - 150 + 30 = 520, is its middle.
  GameObject& icon = UiBuilder::panel(play.gameObject(), "Icon", Placement::at({0, 0.5f}, {10, 0}, {40, 40}),
                                      Vec4(1, 0, 0, 1));
  UiBuilder::fillImage(canvas, "Bar", Placement::stretch(), Vec4(0, 1, 0, 1), 0.5f);
  const Vec2 centre{640, 360};
  const Vec2 onIcon{640 - 150 + 30, 360};

  // The label (a text) and the full-screen bar (a fill image) drawn over the button let the
  // tap through; the icon inside the button hands it on.
  EXPECT_TRUE(hit(centre) == play.object());
  EXPECT_TRUE(hit(onIcon) == play.object());
  EXPECT_FALSE(icon.getComponent<Button>());
  // A badge poking out of the button's corner: the part outside is not the button.
  // The button spans x 490..790, y 320..400; the badge x 770..810, y 380..420.
  UiBuilder::panel(play.gameObject(), "Badge", Placement::at({1, 1}, {20, 20}, {40, 40}), Vec4(1, 1, 0, 1));
  EXPECT_TRUE(hit({780, 390}) == play.object());
  EXPECT_FALSE(hit({800, 410}));

  // Drawn after Play and covering the screen, so it stops the taps although it is see-through and
  // has no button to give them to.
  GameObject& dialog = UiBuilder::panel(canvas, "Dialog", Placement::stretch(), Vec4(0, 0, 0, 0.5f));
  EXPECT_FALSE(hit(centre));
  EXPECT_FALSE(hit(onIcon));

  dialog.getComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(hit(centre) == play.object());
  // Turned back on first, so that the next check depends on the disabled image alone.
  dialog.getComponent<Image>()->raycastTarget = true;
  dialog.getComponent<Image>()->setEnabled(false);
  EXPECT_TRUE(hit(centre) == play.object());
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTop) {
  // Made first but sorted higher: creation order must not decide.
  GameObject& popup = UiBuilder::canvas(world(), "Popup", 5);
  GameObject& game = UiBuilder::canvas(world(), "Game", 0);
  Button& gameButton = box(game, "Pause", {0, 0}, {200, 200});
  Button& popupButton = box(popup, "Ok", {0, 0}, {100, 100});

  EXPECT_TRUE(hit({50, 50}) == popupButton.object());
  EXPECT_TRUE(hit({150, 150}) == gameButton.object());

  popup.getComponent<Canvas>()->sortingOrder = -1;
  EXPECT_TRUE(hit({50, 50}) == gameButton.object());

  // A canvas inside another is its own layer, drawn by its own order, not where it sits.
  box(game, "Over", {300, 300}, {100, 100});
  GameObject& under = UiBuilder::canvas(world(), "Under", -1);
  under.transform().setParent(game.ref());  // after Over among Game's children
  Button& underButton = box(under, "Hidden", {300, 300}, {100, 100});
  EXPECT_FALSE(hit({350, 350}) == underButton.object());
  under.getComponent<Canvas>()->sortingOrder = 1;
  EXPECT_TRUE(hit({350, 350}) == underButton.object());

  popup.getComponent<Canvas>()->sortingOrder = 5;
  UiBuilder::panel(popup, "Shade", Placement::stretch(), Vec4(0, 0, 0, 0.6f));
  EXPECT_FALSE(hit({150, 150}));  // the upper canvas's panel blocks the lower canvas

  popup.setActive(false);
  EXPECT_TRUE(hit({50, 50}) == gameButton.object());
  // Shown again first, so that only the disabled Canvas component can take the popup out of play.
  popup.setActive(true);
  popup.getComponent<Canvas>()->setEnabled(false);
  EXPECT_TRUE(hit({50, 50}) == gameButton.object());
}

TEST_F(HitTest, HitTestingFollowsCanvasScaling) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  Button& corner = UiBuilder::button(canvas, "Corner", "", Placement::at({1, 1}, {0, 0}, {100, 100}));
  const Vec2 big{2560, 1440};  // twice the reference: the button covers x 2360..2560
  EXPECT_TRUE(UiPointer::hitTest(world(), {2400, 1400}, big) == corner.object());
  EXPECT_FALSE(UiPointer::hitTest(world(), {2300, 1400}, big));
  // Window points count y down from the top, so 40 becomes 1440 - 40 = 1400, the point hit above.
  EXPECT_TRUE(UiPointer::hitTest(world(), UiPointer::fromWindow({2400, 40}, big), big) == corner.object());
}

TEST_F(HitTest, AScaledButtonTakesTapsWhereItIsDrawn) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  Button& b = UiBuilder::button(canvas, "Pulse", "Go", Placement::at({0, 0}, {100, 100}, {200, 100}));  // x 100..300
  // Grows about the centre, (200, 150): half the width goes from 100 to 150 and half the height
  // from 50 to 75.
  b.transform().localScale = Vec3(1.5f);  // drawn x 50..350, y 75..225
  EXPECT_TRUE(hit({60, 150}) == b.object()) << "on the label, past the laid-out edge";
  EXPECT_TRUE(hit({200, 220}) == b.object());
  EXPECT_FALSE(hit({40, 150}));
  b.transform().localScale = Vec3(0.0f);
  // This is the centre, which a rectangle shrunk to a point would still contain because edges
  // count; the zero scale itself has to rule it out.
  EXPECT_FALSE(hit({200, 150})) << "a button scaled to nothing takes no taps";
}

TEST_F(HitTest, TapPressesWhatItHits) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  Button& b = box(canvas, "Go", {0, 0}, {100, 100});
  int presses = 0;
  b.listeners.push_back([&] { ++presses; });

  EXPECT_TRUE(UiPointer::tap(world(), {50, 50}, kScreen));
  EXPECT_FALSE(UiPointer::tap(world(), {150, 150}, kScreen));
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace cb::test
