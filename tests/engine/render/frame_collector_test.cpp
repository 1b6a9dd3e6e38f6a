// What the renderer is given: figures for every shown object of the figure tags, and the
// interface in drawing order. Checked through the null renderer, as a headless run draws.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/render/frame_collector.h"
#include "engine/render/renderer.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/internal/ui_touches.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

// Serves as the collector's styler: the height depends on the object's name alone, 2.2 for "Tall"
// and 1.8 otherwise, so a test can tell from a drawn figure whether its look came through this
// callback.
FigureLook lookByName(const GameObject& o) {
  FigureLook l;
  l.height = o.name() == "Tall" ? 2.2f : 1.8f;
  return l;
}

class FrameCollectorTest : public EngineTest {
 protected:
  // Builds the least a fighter needs to be collected: a tag and a place. Whether it is drawn then
  // depends on its tag being among the collector's figure tags and on its being shown. The world
  // keeps the object; the reference is for further set-up.
  GameObject& fighter(const char* name, const char* tag, Vec3 at = Vec3(0.0f)) {
    GameObject& o = world().createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    return o;
  }
  // Collects and draws the world as it stands, without moving time on; a test that needs time to
  // pass calls frames() or seconds() itself. The result refers to the renderer's last frame, so
  // copy out what must be compared with a later draw.
  const FrameView& draw() {
    renderer.draw(collector.collect(world(), Vec2(1280, 720), CameraPose{}, "sky_day"));
    return renderer.lastFrame();
  }

  // One collector serves all the draws of a test. The walking test depends on this, since a stride
  // has to be worked out from where a figure stood at the draw before.
  FrameCollector collector{{"Player", "Enemy"}, lookByName};
  NullRenderer renderer;
};

// Ten objects are made, but just Hero, Tall and Gangster count. The others each fail for a
// different reason: switched off, under a switched-off parent, being destroyed, a template, or a
// tag outside the figure tags; the group has no figure tag either.
TEST_F(FrameCollectorTest, OneFigurePerShownFighterAndNoneForHiddenOnes) {
  fighter("Hero", "Player", {1, 0, 2});
  fighter("Tall", "Enemy", {5, 0, 5});
  fighter("Gangster", "Enemy");
  fighter("Hidden", "Enemy").setActive(false);
  GameObject& group = world().createObject("Group");
  group.setActive(false);
  // The child itself stays active, so looking at its own switch is not enough: the parent's state
  // has to count too.
  fighter("UnderHiddenParent", "Enemy").transform().setParent(group.ref());
  fighter("Leaving", "Enemy");
  // No frame runs between this and draw(), so the removal is still pending when the world is
  // collected, and the object must be passed over already.
  world().destroy(world().findByName("Leaving"));  // gone at the end of the frame
  world().createTemplate("Brute").setTag("Enemy");
  fighter("Lamp", "Untagged");

  const FrameView& frame = draw();
  ASSERT_EQ(frame.figures.size(), 3u);
  EXPECT_EQ(renderer.frameCount(), 1);
  EXPECT_EQ(frame.figures[0].position, Vec3(1, 0, 2));
  EXPECT_FLOAT_EQ(frame.figures[1].look.height, 2.2f);  // the game's styler decides the look

  world().findByName("Hero")->setActive(false);
  EXPECT_EQ(draw().figures.size(), 2u);
}

TEST_F(FrameCollectorTest, FacingComesFromTheRotation) {
  // The angles cover no turn, a quarter turn and a negative turn past a right angle. For -135
  // degrees the answer must be about -2.356 radians; the same facing given as 225 degrees, about
  // 3.927, would fail.
  const struct {
    float yawDegrees;
  } cases[] = {{0.0f}, {90.0f}, {-135.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yawDegrees);
    const Quat q = quatFromEulerDegrees(Vec3(0.0f, c.yawDegrees, 0.0f));
    EXPECT_NEAR(yawOf(q), glm::radians(c.yawDegrees), 1e-4f);
  }
}

TEST_F(FrameCollectorTest, AMovingFigureWalksAndATeleportedOneDoesNot) {
  GameObject& walker = fighter("Walker", "Player");
  GameObject& jumper = fighter("Jumper", "Enemy", {50, 0, 0});
  // Gives the collector a first position for both figures, so that later draws have something to
  // measure movement from.
  draw();
  for (int i = 1; i <= 30; ++i) {
    // Time must pass between two positions, or the step of 0.05 would have no speed. After 30
    // steps the walker stands at z = 1.5.
    frames(1);
    walker.transform().setPosition(Vec3(0.0f, 0.0f, 0.05f * static_cast<float>(i)));  // 3 m/s
    draw();
  }
  frames(1);
  // A jump of 100 units in a single frame is far beyond any running speed and must not swing the
  // legs. The walker stands still in this same frame, yet is still expected above 0.5 below, so
  // its stride may fade but not stop dead.
  jumper.transform().setPosition(Vec3(-50, 0, 0));
  const FrameView& frame = draw();
  ASSERT_EQ(frame.figures.size(), 2u);
  EXPECT_GT(frame.figures[0].walkAmount, 0.5f);
  EXPECT_GT(frame.figures[0].walkPhase, 0.0f);
  EXPECT_EQ(frame.figures[1].walkAmount, 0.0f);
}

TEST_F(FrameCollectorTest, InterfaceInDrawingOrderWithFillsAndScaledText) {
  GameObject& canvas = UiBuilder::canvas(world(), "Hud");
  // Laid out at 400 by 30 and a quarter full. At half scale the drawn width is 200, while the fill
  // stays 0.25: the rectangle is reported whole and the fill is carried beside it.
  Image& bar = UiBuilder::fillImage(canvas, "Bar", Placement::at({0, 1}, {10, -10}, {400, 30}), Vec4(1, 0, 0, 1), 0.25f);
  UiBuilder::panel(canvas, "Clear", Placement::stretch(), Vec4(0, 0, 0, 0));  // nothing to draw
  UiBuilder::text(canvas, "Count", "Enemies: 1/2", Placement::at({1, 1}, {-10, -10}, {300, 50}), 30,
                  TextAlign::Right);
  UiBuilder::text(canvas, "Blank", "", Placement::stretch());
  GameObject& hidden = UiBuilder::canvas(world(), "Panels", 5);
  UiBuilder::panel(hidden, "Pause", Placement::stretch(), Vec4(0, 0, 0, 0.8f));
  hidden.setActive(false);

  // Half the reference height: everything, fonts too, at half size.
  const std::vector<UiDraw> ui = collectUi(world(), Vec2(640, 360));
  // Five elements exist, but the clear panel, the blank text and the panel under the hidden canvas
  // give no draws, which leaves the bar and then the count.
  ASSERT_EQ(ui.size(), 2u);
  EXPECT_EQ(ui[0].kind, UiDrawKind::Rect);
  EXPECT_FLOAT_EQ(ui[0].fill, 0.25f);
  EXPECT_FLOAT_EQ(ui[0].rect.size().x, 200.0f);
  EXPECT_EQ(ui[1].kind, UiDrawKind::Text);
  EXPECT_EQ(ui[1].text, "Enemies: 1/2");
  EXPECT_FLOAT_EQ(ui[1].pixelSize, 15.0f);
  EXPECT_EQ(ui[1].align, TextAlign::Right);

  bar.setFill(0.0f);
  hidden.setActive(true);
  const std::vector<UiDraw> later = collectUi(world(), Vec2(640, 360));
  ASSERT_EQ(later.size(), 2u);  // the empty bar is gone, the pause panel is on top
  EXPECT_EQ(later[0].kind, UiDrawKind::Text);
  EXPECT_EQ(later[1].kind, UiDrawKind::Rect);
  EXPECT_FLOAT_EQ(later[1].color.a, 0.8f);
}

TEST_F(FrameCollectorTest, AnImageNamingAnIconIsDrawnAsTheIconAndFollowsItsSprite) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  GameObject& switchIcon = UiBuilder::panel(canvas, "Icon", Placement::at({0, 0}, {100, 100}, {48, 48}), Vec4(0, 1, 0, 1));
  Image& image = *switchIcon.getComponent<Image>();
  image.sprite = "sound_on";
  // Each call draws again, so a changed sprite shows up at once with no frame run in between.
  auto shapes = [&] {
    std::size_t n = 0;
    for (const UiDraw& d : draw().ui) n += d.kind == UiDrawKind::Shape ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shapes(), 1u);
  // Half of the 48-pixel side is 24, which rounds the square into a full circle. The badge comes
  // first in the list, with the glyph's shapes after it.
  EXPECT_FLOAT_EQ(draw().ui.front().corner, 24.0f) << "a round badge, not the square image";
  image.sprite = "sound_off";  // what the switch does when the audio goes off
  EXPECT_EQ(shapes(), 3u) << "the glyph and its strike";
  image.sprite = "";
  ASSERT_EQ(draw().ui.size(), 1u);
  EXPECT_FLOAT_EQ(draw().ui.front().corner, 0.0f) << "no icon: the plain rectangle";
}

TEST_F(FrameCollectorTest, ButtonsLookDisabledPressedAndFocused) {
  GameObject& canvas = UiBuilder::canvas(world(), "Menu");
  canvas.getComponent<Canvas>()->navigable = true;
  const Vec4 green(0.2f, 0.8f, 0.3f, 1.0f);
  Button& open = UiBuilder::button(canvas, "Open", "", Placement::at({0, 0}, {100, 100}, {200, 80}), green);
  Button& locked = UiBuilder::button(canvas, "Locked", "", Placement::at({0, 0}, {400, 100}, {200, 80}), green);
  locked.interactable = false;
  // By its middle: a pushed button is drawn a little smaller about it.
  auto colourOf = [&](const Button& b) {
    // Uses the laid-out rectangle, which pressing does not change, and matches centres within a
    // hundredth of a pixel, so a shrunken button is still found.
    const Rect r = screenRect(b.gameObject(), Vec2(1280, 720));
    for (const UiDraw& d : draw().ui) {
      if (d.kind == UiDrawKind::Rect && glm::length(d.rect.center() - r.center()) < 0.01f) return d.color;
    }
    // No real colour is negative, so this marks a button that was not drawn. That is why the
    // pressed colour is also checked to be above 0: a missing button's -1 would otherwise pass as
    // darker than green.
    return Vec4(-1.0f);
  };
  EXPECT_EQ(colourOf(open), green);
  const Vec4 grey = colourOf(locked);
  EXPECT_FLOAT_EQ(grey.r, grey.g) << "a locked button is grey";
  EXPECT_LT(grey.a, 1.0f);

  std::string error;
  ASSERT_TRUE(open.press(error)) << error;
  // Read before any time passes, because the darkening after a press is brief and is over by the
  // 0.2 seconds waited below.
  const Vec4 pressed = colourOf(open);
  EXPECT_GT(pressed.g, 0.0f) << "drawn";
  EXPECT_LT(pressed.g, green.g) << "a pressed button darkens";
  seconds(0.2);
  EXPECT_EQ(colourOf(open), green) << "and comes back";

  const std::size_t plain = draw().ui.size();
  UiFocus::clear(world());
  ASSERT_TRUE(UiFocus::move(world(), Vec2(1280, 720), FocusMove::Down));
  EXPECT_EQ(draw().ui.size(), plain + 4) << "the focused button gets a four-sided frame";
}

// Held down by any means a player has, a control is drawn darker and smaller, its label and
// icon with it, until it is let go.
TEST_F(FrameCollectorTest, AControlHeldDownIsDrawnDarkerAndSmallerWithWhatItCarries) {
  // A key is held across many frames here, so the input's frame is closed together with each
  // engine frame.
  engine.addEndOfFrameHook([this] { input().endFrame(); });
  GameObject& canvas = UiBuilder::canvas(world(), "Hud");
  const Vec4 orange(0.9f, 0.6f, 0.2f, 1.0f);
  Button& button = UiBuilder::button(canvas, "Kick", "KICK", Placement::at({0, 0}, {100, 100}, {88, 88}), orange);
  button.gameObject().addComponent<ButtonShortcut>().inputButton = "Kick";
  // The icon sits off the button's middle on purpose: its centre is at 0.6 of the height, 8.8
  // pixels from the centre of an 88-pixel button. Shrinking about the button's middle must
  // therefore move it as well as scale it.
  GameObject& icon = UiBuilder::panel(button.gameObject(), "Icon", Placement::stretch({0.2f, 0.3f}, {0.8f, 0.9f}), orange);
  icon.getComponent<Image>()->sprite = "kick";
  // The icon covers the button's middle, where the test puts its finger, so it must let the touch
  // through to the button beneath.
  icon.getComponent<Image>()->raycastTarget = false;
  const Vec2 screen(1280, 720);
  // Taken before anything is held, as the measure for both the pushed and the restored button.
  const Rect laidOut = screenRect(button.gameObject(), screen);

  struct Look {
    Rect back;
    Vec4 colour;
    Vec2 labelZoom;
    Rect badge;
  };
  // Relies on drawing order: the first rectangle is the button's back, the second the icon's
  // badge, and the text is the label. A new rectangle drawn between them would be mistaken for the
  // badge.
  auto look = [&] {
    Look l{};
    const std::vector<UiDraw> ui = draw().ui;
    bool backSeen = false;
    bool badgeSeen = false;
    for (const UiDraw& d : ui) {
      if (d.kind == UiDrawKind::Rect && !backSeen) {
        l.back = d.rect;
        l.colour = d.color;
        backSeen = true;
      } else if (d.kind == UiDrawKind::Rect && !badgeSeen) {
        l.badge = d.rect;
        badgeSeen = true;
      } else if (d.kind == UiDrawKind::Text) {
        l.labelZoom = d.zoom;
      }
    }
    return l;
  };
  const Look plain = look();
  ASSERT_EQ(plain.back, laidOut);
  EXPECT_EQ(plain.colour, orange);

  struct Way {
    const char* name;
    std::function<void()> hold;
    std::function<void()> letGo;
  };
  const Vec2 on = laidOut.center();
  // Each way pairs a hold with its release. The tap has nothing to release, because its look wears
  // off by itself.
  const Way ways[] = {
      {"a finger still down on it", [&] { ASSERT_TRUE(UiTouches::down(world(), 3, on, screen)); },
       [&] { UiTouches::up(world(), 3); }},
      {"its key held", [&] { input().setButton("Kick", true); }, [&] { input().setButton("Kick", false); }},
      {"just tapped", [&] {
         std::string error;
         ASSERT_TRUE(button.press(error)) << error;
       },
       [] {}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.hold();
    // A hold outlasts the moment a tap darkens a button for.
    if (std::string(way.name) != "just tapped") seconds(0.3);
    // A tap is looked at straight away, since waiting would lose it; the finger and the key are
    // looked at after 0.3 seconds, when only a real hold can keep the button dark.
    const Look held = look();
    // Nine tenths of 88 is 79.2 pixels, about an unmoved centre, and the red drops from 0.9 to
    // 0.585.
    EXPECT_NEAR(held.back.size().x, laidOut.size().x * 0.9f, 0.01f);
    EXPECT_NEAR(held.back.center().x, laidOut.center().x, 0.01f);
    EXPECT_NEAR(held.colour.r, orange.r * 0.65f, 1e-4f);
    EXPECT_FLOAT_EQ(held.labelZoom.x, 0.9f * plain.labelZoom.x);
    EXPECT_NEAR(held.badge.size().y, plain.badge.size().y * 0.9f, 0.01f);
    // The badge's centre moves from 8.8 to about 7.9 pixels off the button's middle. Scaling the
    // badge about its own centre would leave this distance unchanged.
    EXPECT_LT(std::abs(held.badge.center().y - on.y), std::abs(plain.badge.center().y - on.y)) << "drawn in with it";
    way.letGo();
    // Letting go may count as a press and darken the button for a moment more, so the look is
    // given time to settle before the exact comparison and before the next way starts.
    seconds(0.2);
    const Look after = look();
    EXPECT_EQ(after.back, laidOut);
    EXPECT_EQ(after.colour, orange);
  }

  // A button that cannot be pressed never looks pushed, whatever holds it.
  button.interactable = false;
  input().setButton("Kick", true);
  EXPECT_EQ(look().back, laidOut);
  input().setButton("Kick", false);
  // Nor does a finger that came down beside it.
  ASSERT_FALSE(UiTouches::down(world(), 4, Vec2(600, 600), screen));
  // The button can be pressed again before the check, so its full size shows that the stray
  // finger, still down, has no effect, and not that the button is locked.
  button.interactable = true;
  EXPECT_EQ(look().back, laidOut);
  UiTouches::up(world(), 4);

  // An on-screen button held by a finger looks pushed too.
  GameObject& jump = UiBuilder::panel(canvas, "Jump", Placement::at({0, 0}, {400, 100}, {88, 88}), orange);
  auto& held = jump.addComponent<OnScreenButton>();
  const Rect jumpRect = screenRect(jump, screen);
  auto jumpBack = [&] {
    for (const UiDraw& d : draw().ui) {
      // Both buttons lie on the same row, 300 pixels apart, so the horizontal centre is enough to
      // tell them apart, and it stays put when the button shrinks.
      if (d.kind == UiDrawKind::Rect && std::abs(d.rect.center().x - jumpRect.center().x) < 0.5f) return d.rect;
    }
    return Rect{};
  };
  EXPECT_EQ(jumpBack(), jumpRect);
  // Called directly, with no finger and no frame in between: the pushed look must follow the
  // control's own held state at the very next draw.
  held.hold();
  EXPECT_NEAR(jumpBack().size().x, jumpRect.size().x * 0.9f, 0.01f);
  held.release();
  EXPECT_EQ(jumpBack(), jumpRect);
}

// The recharge cover is swept clear like a clock hand: what is left covered shrinks as the
// special recharges, and a bright hand stands at its edge.
TEST_F(FrameCollectorTest, TheRechargeCoverSweepsClearWithAHandAtItsEdge) {
  GameObject& canvas = UiBuilder::canvas(world(), "Hud");
  Button& special = UiBuilder::button(canvas, "Special", "", Placement::at({0, 0}, {100, 100}, {88, 88}), Vec4(0.6f, 0.3f, 0.9f, 1));
  Image& cover = UiBuilder::fillImage(special.gameObject(), "LoadingCover", Placement::stretch(), Vec4(0, 0, 0, 0.68f), 1.0f);
  cover.sprite = "recharge";
  const Rect box = screenRect(special.gameObject(), Vec2(1280, 720));
  // Sets how much is still covered, then adds up the cover's triangles as a share of the button's
  // rectangle. It also hands back the number of shapes drawn, with the hand counted among them.
  auto covered = [&](float share, std::size_t& shapes) {
    cover.setFill(share);
    float area = 0.0f;
    shapes = 0;
    for (const UiDraw& d : draw().ui) {
      if (d.kind != UiDrawKind::Shape) continue;
      ++shapes;
      // The hand is told from the cover by its different opacity and left out of the area. Giving
      // both the same alpha would spoil the measurement.
      if (d.color.a != cover.color.a) continue;
      for (std::size_t i = 0; i + 2 < d.triangles.size(); i += 3) {
        const Vec2 a = d.triangles[i], b = d.triangles[i + 1], c = d.triangles[i + 2];
        // Half the cross product of two sides; the absolute value makes the winding irrelevant.
        // Corners at (0, 0), (88, 0) and (0, 88) give 3872, half of the 7744 in an 88-pixel
        // square. The sum is right as long as the triangles do not overlap.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        for (const Vec2 p : {a, b, c}) EXPECT_TRUE(p.x >= box.min.x - 0.01f && p.x <= box.max.x + 0.01f && p.y >= box.min.y - 0.01f && p.y <= box.max.y + 0.01f);
      }
    }
    return area / (box.size().x * box.size().y);
  };
  std::size_t shapes = 0;
  // Rounded like the button: a little less than the whole square when full.
  const float full = covered(1.0f, shapes);
  EXPECT_GT(full, 0.93f);
  EXPECT_LT(full, 1.0f);
  EXPECT_EQ(shapes, 1u) << "no hand while nothing is swept yet";
  const float half = covered(0.5f, shapes);
  EXPECT_NEAR(half, full * 0.5f, 0.01f) << "the square is symmetric about its middle";
  EXPECT_EQ(shapes, 2u) << "the cover and its hand";
  // Only the order is checked: the sweep goes by angle, and equal angles do not cut equal areas
  // from a square, so 0.1 need not cover exactly a tenth.
  EXPECT_LT(covered(0.1f, shapes), covered(0.3f, shapes));
  EXPECT_EQ(covered(0.0f, shapes), 0.0f);
  EXPECT_EQ(shapes, 0u) << "recharged: nothing over the button";
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

TEST(FrameCollectorVehicles, CarsAndWrecksAreDrawnByTheirTagsAndKeepTheirPaint) {
  // This test stands outside the fixture and builds its own engine, with preferences kept in
  // memory.
  Engine engine(std::make_unique<MemoryPreferenceStore>(), 1);
  World& world = engine.world();
  GameObject& car = world.createObject("Car1");
  car.setTag("Car");
  car.transform().setPosition(Vec3(3, 0, 4));
  world.createObject("Wreck1").setTag("Wreck");
  world.createObject("Parked").setTag("Car");
  world.findByName("Parked")->setActive(false);
  // No object here is tagged as a player, so the figures stay out of it and the empty styler is
  // not needed.
  FrameCollector collector{{"Player"}, {}};
  EXPECT_TRUE(collector.collect(world, Vec2(1280, 720), CameraPose{}, "sky_day").vehicles.empty())
      << "no tags set, no vehicles";
  collector.setVehicleTags("Car", "Wreck");
  // Kept as a copy, so the first frame can still be compared with the second one collected below.
  const FrameView a = collector.collect(world, Vec2(1280, 720), CameraPose{}, "sky_day");
  ASSERT_EQ(a.vehicles.size(), 2u);
  EXPECT_EQ(a.vehicles[0].position, Vec3(3, 0, 4));
  EXPECT_FALSE(a.vehicles[0].wrecked);
  EXPECT_TRUE(a.vehicles[1].wrecked);
  const FrameView b = collector.collect(world, Vec2(1280, 720), CameraPose{}, "sky_day");
  // The paint must come out the same at each collection; one picked afresh every frame would make
  // the car flicker.
  EXPECT_EQ(a.vehicles[0].paint, b.vehicles[0].paint);
}

}  // namespace
}  // namespace cb::test
