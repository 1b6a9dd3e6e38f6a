/*
 * Checks the sums that turn a widget's placement into a rectangle on the screen. A Canvas works
 * out from the screen size how many pixels one unit takes and the area in units to lay out in;
 * each RectTransform then places itself in its parent's rectangle; screenRect and uiDrawOrder give
 * the result in pixels, the latter with each object's localScale applied. Some tests try
 * RectTransform, Rect and Canvas on bare values, the others measure whole scenes, with y going up
 * from the bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/transform.h"
#include "engine/ui/draw_order.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/ui_test_support.h"

namespace cb::test {
namespace {

struct LayoutCase {
  const char* name;
  Rect parent;
  // Anchors and pivot are fractions, of the parent and of the widget; position and size are in
  // units. Size is added to the stretch between the anchors, so 0 fills it and a negative size
  // leaves a margin.
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;
};

TEST(RectTransformTest, PlacesItselfInItsParent) {
  const Rect parent{{0, 0}, {200, 100}};
  const LayoutCase cases[] = {
      {"centred point", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {{50, 0}, {150, 100}}},
      {"bottom-left corner", parent, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {{10, 20}, {40, 60}}},
      {"top-right corner, inward", parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {{140, 70}, {190, 90}}},
      {"point anchor, off-centre pivot", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {20, 10}, {{100, 40}, {120, 50}}},
      {"stretched to fill", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
      {"stretched with insets", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{10, 5}, {190, 95}}},
      {"stretched, shifted", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {0, 0}, {{5, -5}, {205, 95}}},
      {"top bar, stretched across", parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {{0, 70}, {200, 100}}},
      {"left half", parent, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {100, 100}}},
      {"parent away from the origin", {{100, 50}, {300, 150}}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40},
       {{110, 70}, {140, 110}}},
      {"parent away from the origin, stretched", {{100, 50}, {300, 150}}, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
       {0, 0}, {{200, 50}, {300, 150}}},
  };
  for (const auto& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    // For the row with insets: the anchors span 200 x 100, less 20 and 10 gives 180 x 90, and the
    // central pivot shares the loss between both sides, hence 10..190 and 5..95.
    EXPECT_EQ(rt.rectIn(c.parent), c.expected) << c.name;
  }
}

TEST(RectTest, ContainsEdgesAndNothingWhenInsideOut) {
  const Rect r{{10, 20}, {30, 40}};
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_TRUE(r.contains({30, 40}));
  EXPECT_TRUE(r.contains({20, 30}));
  EXPECT_FALSE(r.contains({9.9f, 30}));
  EXPECT_FALSE(r.contains({20, 40.1f}));
  const Rect insideOut{{30, 40}, {10, 20}};  // a stretched box with insets larger than its parent
  // The point lies between the corners, but no x is both at least 30 and at most 10.
  EXPECT_FALSE(insideOut.contains({20, 30}));
}

using ScreenRectTest = EngineTest;

TEST_F(ScreenRectTest, CanvasScalesNestedLayoutWithTheScreenHeight) {
  GameObject& canvas = UiBuilder::canvas(world(), "HUD");
  GameObject& frame = UiBuilder::group(canvas, "Frame", Placement::stretch({0, 0}, {1, 1}, 10));
  GameObject& badge = UiBuilder::group(frame, "Badge", Placement::at({1, 1}, {0, 0}, {100, 50}));

  // Twice the reference resolution: everything doubles.
  const Vec2 big{2560, 1440};
  EXPECT_EQ(screenRect(canvas, big), (Rect{{0, 0}, {2560, 1440}}));
  EXPECT_EQ(screenRect(frame, big), (Rect{{20, 20}, {2540, 1420}}));
  EXPECT_EQ(screenRect(badge, big), (Rect{{2340, 1320}, {2540, 1420}}));

  // A wider screen of the reference height: no scaling, the frame just gets wider.
  const Vec2 wide{1920, 720};
  // The scale is 720 / 720 = 1 by height alone; the extra 640 pixels of width all go to the
  // layout.
  EXPECT_EQ(screenRect(frame, wide), (Rect{{10, 10}, {1910, 710}}));
  EXPECT_EQ(screenRect(badge, wide), (Rect{{1810, 660}, {1910, 710}}));
}

TEST_F(ScreenRectTest, ParentWithoutRectTransformFillsTheScreen) {
  GameObject& canvas = UiBuilder::canvas(world(), "HUD");
  canvas.getComponent<Canvas>()->referenceResolution = {640, 360};  // scale 2 at 1280x720
  GameObject& box = UiBuilder::group(canvas, "Box", Placement::at({0.5f, 0.5f}, {0, 0}, {10, 10}));
  GameObject& plain = world().createObject("Plain", box.ref());  // no RectTransform
  GameObject& corner = UiBuilder::group(plain, "Corner", Placement::at({0, 0}, {5, 5}, {20, 10}));

  // Plain does not take over the 10 x 10 of the Box it sits in. Corner is therefore placed from
  // the corner of the screen, 5 units x 2 = 10 pixels in, and is 40 x 20 pixels.
  EXPECT_EQ(screenRect(plain, kScreen), (Rect{{0, 0}, {1280, 720}}));
  EXPECT_EQ(screenRect(corner, kScreen), (Rect{{10, 10}, {50, 30}}));

  // Outside any canvas: pixels as they are.
  GameObject& loose = world().createObject("Loose");
  GameObject& looseCorner = UiBuilder::group(loose, "Corner", Placement::at({0, 0}, {5, 5}, {20, 10}));
  EXPECT_EQ(screenRect(looseCorner, kScreen), (Rect{{5, 5}, {25, 15}}));
}

using DrawOrderScaleTest = EngineTest;

// A tweened title or a popping panel: the object's scale grows its rectangle and everything
// under it about the rectangle's centre; scale 1 draws where it is laid out.
TEST_F(DrawOrderScaleTest, AnObjectsScaleGrowsItAndItsChildrenAboutItsCentre) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  GameObject& panel = UiBuilder::group(canvas, "Panel", Placement::at({0.5f, 0.5f}, {0, 0}, {400, 200}));
  GameObject& badge = UiBuilder::group(panel, "Badge", Placement::at({1, 1}, {0, 0}, {100, 50}));
  GameObject& shrunk = UiBuilder::group(canvas, "Shrunk", Placement::at({0, 0}, {0, 0}, {10, 10}));
  UiBuilder::group(shrunk, "Inside", Placement::stretch());
  auto rectOf = [&](const GameObject& o) -> std::optional<UiNode> {
    for (const UiNode& n : uiDrawOrder(world(), kScreen)) {
      if (n.object == &o) return n;
    }
    return std::nullopt;
  };
  EXPECT_EQ(rectOf(panel)->rect, (Rect{{440, 260}, {840, 460}}));
  EXPECT_EQ(rectOf(badge)->rect, (Rect{{740, 410}, {840, 460}}));
  EXPECT_EQ(rectOf(badge)->zoom, Vec2(1.0f));

  panel.transform().localScale = Vec3(1.5f, 2.0f, 1.0f);
  EXPECT_EQ(rectOf(panel)->rect, (Rect{{340, 160}, {940, 560}}));
  // Unscaled, the badge's centre is (150, 75) from the panel's. That offset grows to (225, 150),
  // putting the centre at (865, 510), and the half sizes 50 and 25 grow to 75 and 50.
  EXPECT_EQ(rectOf(badge)->rect, (Rect{{790, 460}, {940, 560}})) << "the child moves out with its parent";
  EXPECT_EQ(rectOf(badge)->zoom, Vec2(1.5f, 2.0f));
  EXPECT_EQ(rectOf(badge)->unzoomed(), (Rect{{815, 485}, {915, 535}})) << "where its text wraps";
  badge.transform().localScale = Vec3(2.0f);
  // The badge's own scale works about its own centre, still (865, 510), and multiplies the
  // panel's: 1.5 x 2 = 3 and 2 x 2 = 4, so 300 x 200 pixels.
  EXPECT_EQ(rectOf(badge)->rect, (Rect{{715, 410}, {1015, 610}}));
  EXPECT_EQ(rectOf(badge)->zoom, Vec2(3.0f, 4.0f));

  // Scaled to nothing (or below), a widget and its children are neither drawn nor tapped; a
  // scale that is not a number draws as laid out.
  for (const float s : {0.0f, -1.0f}) {
    shrunk.transform().localScale = Vec3(s);
    EXPECT_EQ(uiDrawOrder(world(), kScreen).size(), 3u) << s;  // the canvas, the panel and its badge
  }
  // NaN is neither above nor below 0, so a check for scales of 0 or less does not catch it; let
  // through, it would spoil the rectangle of the widget and of everything under it.
  shrunk.transform().localScale = Vec3(std::nanf(""));
  EXPECT_EQ(rectOf(shrunk)->rect, (Rect{{0, 0}, {10, 10}}));
}

TEST(CanvasTest, UnusableHeightsDoNotScale) {
  Canvas c;
  EXPECT_FLOAT_EQ(c.scaleFor({1280, 1440}), 2.0f);
  EXPECT_FLOAT_EQ(c.scaleFor({0, 0}), 1.0f);  // a minimised window
  c.referenceResolution = {1280, 0};
  EXPECT_FLOAT_EQ(c.scaleFor({1280, 720}), 1.0f);
}

// A canvas keeping a strip at the top clear fits its reference frame in the rest of the screen.
TEST(CanvasTest, AKeptTopStripIsLeftOutOfTheLayout) {
  struct Case {
    const char* name;
    Vec2 screen;
    // In reference units, the first for a sideways screen and the second for an upright one: at
    // twice the size 90 units take 180 pixels, leaving 1260 of 1440.
    float inset, portraitInset;
    // Pixels per unit, once the strip is off: 630 pixels left for 720 units is 0.875. The layout
    // is in units and gets wider to match, 1280 / 0.875 = about 1463, so that it still reaches
    // both sides of the screen.
    float scale;
    Rect layout;
  };
  const Case cases[] = {
      {"no strip", {1280, 720}, 0, 0, 1.0f, {{0, 0}, {1280, 720}}},
      {"sideways: 90 units off the top", {1280, 720}, 90, 100, 630.0f / 720.0f, {{0, 0}, {1280 * 720.0f / 630.0f, 720}}},
      {"sideways at twice the size", {2560, 1440}, 90, 100, 1260.0f / 720.0f, {{0, 0}, {2560 * 720.0f / 1260.0f, 720}}},
      {"upright: the portrait strip", {720, 1280}, 90, 100, 1180.0f / 1280.0f, {{0, 0}, {720 * 1280.0f / 1180.0f, 1280}}},
      {"a strip the height of the screen is ignored", {1280, 720}, 720, 0, 1.0f, {{0, 0}, {1280, 720}}},
      {"a negative strip is ignored", {1280, 720}, -90, 0, 1.0f, {{0, 0}, {1280, 720}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c;
    c.fitInside = true;
    c.portraitResolution = {720, 1280};
    c.topInset = k.inset;
    c.portraitTopInset = k.portraitInset;
    EXPECT_FLOAT_EQ(c.scaleFor(k.screen), k.scale);
    const Rect r = c.layoutRect(k.screen);
    EXPECT_FLOAT_EQ(r.min.x, k.layout.min.x);
    EXPECT_FLOAT_EQ(r.min.y, k.layout.min.y);
    EXPECT_NEAR(r.max.x, k.layout.max.x, 0.01f);
    EXPECT_NEAR(r.max.y, k.layout.max.y, 0.01f);
  }
}

TEST_F(ScreenRectTest, WidgetsLayOutUnderAKeptTopStripWhereverTheyAreMeasured) {
  GameObject& canvas = UiBuilder::canvas(world(), "Canvas", 0);
  canvas.getComponent<Canvas>()->topInset = 80;  // a 1280x720 reference on a 1280x720 screen: 80 px
  GameObject& corner = UiBuilder::panel(canvas, "Corner", Placement::at({1, 1}, {0, 0}, {100, 50}), Vec4(1.0f));
  const Vec2 screen{1280, 720};
  const Rect laidOut = screenRect(corner, screen);
  EXPECT_NEAR(laidOut.max.y, 640.0f, 0.01f) << "the top corner comes down under the strip";
  // Kept in a variable because drawn is an iterator into it.
  const auto nodes = uiDrawOrder(world(), screen);
  const auto drawn = std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.object == &corner; });
  ASSERT_NE(drawn, nodes.end());
  EXPECT_NEAR(drawn->rect.max.y, laidOut.max.y, 0.01f);
  // The left edge depends on the scale as well: 640 / 720 x 100 units is about 89 pixels, so both
  // ways of measuring must give about 1191.
  EXPECT_NEAR(drawn->rect.min.x, laidOut.min.x, 0.01f);
}

}  // namespace
}  // namespace cb::test
