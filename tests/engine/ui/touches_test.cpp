/*
 * Drives on-screen controls with simulated fingers and checks what the game reads back as named
 * axes and buttons. A test puts a finger down through UiTouches, slides it and lifts it, each call
 * carrying the finger's id. The stick and the jump pad write into the engine's Input, while the
 * punch button runs its listeners. Most checks follow the touch calls directly, without running a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/internal/ui_touches.h"
#include "tests/engine/ui/ui_test_support.h"

namespace cb::test {
namespace {

// A stick at the bottom left (centre 200,200, full tilt 100 px away), a jump pad and a
// punch button at the bottom right, on a 1280x720 screen.
class TouchTest : public EngineTest {
 protected:
  // Offsets run from the anchored corner. The pad's right edge is 200 px in from 1280 and it is
  // 100 px wide, so its centre is 1030,150; the punch button's centre is 1180,150 by the same sum.
  // The tests tap those points, so moving a control means moving its taps too.
  TouchTest() {
    GameObject& canvas = UiBuilder::canvas(world(), "Hud");
    GameObject& area = UiBuilder::panel(canvas, "Stick", Placement::at({0, 0}, {100, 100}, {200, 200}), Vec4(1.0f));
    stick = &area.addComponent<OnScreenStick>();
    stick->radius = 100.0f;
    GameObject& pad = UiBuilder::panel(canvas, "Jump", Placement::at({1, 0}, {-200, 100}, {100, 100}), Vec4(1.0f));
    jump = &pad.addComponent<OnScreenButton>();
    jump->button = "Jump";
    punch = &UiBuilder::button(canvas, "Punch", "", Placement::at({1, 0}, {-50, 100}, {100, 100}));
    punch->bind(area.ref(), "GameObject", "SetActive", {Value(true)});  // a harmless binding to count
    punch->listeners.push_back([this] { ++punches; });
  }
  Input& input() { return Input::of(engine); }
  float h() { return input().getAxis("Horizontal"); }
  float v() { return input().getAxis("Vertical"); }

  OnScreenStick* stick = nullptr;
  OnScreenButton* jump = nullptr;
  Button* punch = nullptr;
  int punches = 0;
};

struct StickCase {
  const char* name;
  // In pixels, with y growing upwards, so a positive y pushes the stick up.
  Vec2 finger;  // where the finger slides to, from the stick's centre
  float h;
  float v;
};

class StickTable : public TouchTest, public ::testing::WithParamInterface<StickCase> {};

// The finger must land on the stick before it slides, because the press is what ties its id to the
// control. Lifting must return both axes to exactly zero, not merely near it.
TEST_P(StickTable, TheFingerFromTheCentreIsTheAxes) {
  const StickCase& c = GetParam();
  const Vec2 centre(200.0f, 200.0f);
  ASSERT_TRUE(UiTouches::down(world(), 1, centre, kScreen));
  UiTouches::move(world(), 1, centre + c.finger, kScreen);
  EXPECT_NEAR(h(), c.h, 1e-3f);
  EXPECT_NEAR(v(), c.v, 1e-3f);
  UiTouches::up(world(), 1);
  EXPECT_EQ(h(), 0.0f);
  EXPECT_EQ(v(), 0.0f);
}

// Tilt is the offset divided by the 100 px radius, with its length capped at 1: {-60, -80} is 100
// px long and gives -0.6, -0.8, while 300 px down stops at -1. {5, 5} is about 7 px and reads as
// rest, yet 50 px still gives a full 0.5, so the dead zone is not subtracted from larger tilts.
INSTANTIATE_TEST_SUITE_P(
    Fingers, StickTable,
    ::testing::Values(StickCase{"Right", {100, 0}, 1.0f, 0.0f}, StickCase{"UpHalf", {0, 50}, 0.0f, 0.5f},
                      StickCase{"DownLeft", {-60, -80}, -0.6f, -0.8f}, StickCase{"PastTheRimIsFullTilt", {0, -300}, 0.0f, -1.0f},
                      StickCase{"RestingThumb", {5, 5}, 0.0f, 0.0f},
                      StickCase{"SlidOffTheStickStillSteers", {900, 0}, 1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

TEST_F(TouchTest, SeveralFingersAtOnceEachKeepTheirOwnControl) {
  ASSERT_TRUE(UiTouches::down(world(), 7, {200, 200}, kScreen));   // thumb on the stick
  UiTouches::move(world(), 7, {200, 300}, kScreen);
  ASSERT_TRUE(UiTouches::down(world(), 9, {1030, 150}, kScreen));  // other thumb on jump
  EXPECT_TRUE(input().getButton("Jump"));
  ASSERT_TRUE(UiTouches::down(world(), 4, {1180, 150}, kScreen));  // a third finger taps punch
  // The count rises while the finger is still down: the button acts on the press, not on the lift.
  EXPECT_EQ(punches, 1);
  EXPECT_NEAR(v(), 1.0f, 1e-3f) << "the stick is still held";

  UiTouches::up(world(), 7);
  EXPECT_EQ(v(), 0.0f);
  EXPECT_TRUE(input().getButton("Jump")) << "lifting the stick thumb leaves jump held";
  UiTouches::up(world(), 9);
  EXPECT_FALSE(input().getButton("Jump"));
  EXPECT_TRUE(input().getButtonUp("Jump"));
  UiTouches::up(world(), 4);
  EXPECT_EQ(UiTouches::heldCount(world()), 0);
}

TEST_F(TouchTest, AFingerOffTheControlsTapsAndAHiddenStickLetsGo) {
  EXPECT_FALSE(UiTouches::down(world(), 2, {640, 500}, kScreen)) << "nothing there";
  ASSERT_TRUE(UiTouches::down(world(), 3, {200, 200}, kScreen));
  UiTouches::move(world(), 3, {300, 200}, kScreen);
  EXPECT_NEAR(h(), 1.0f, 1e-3f);
  stick->gameObject().setActive(false);  // the HUD went away under the thumb
  // The finger has not moved, but this call gives the touch code a chance to notice the hidden
  // stick. Without a release the axis would still read 1.
  UiTouches::move(world(), 3, {300, 200}, kScreen);
  EXPECT_EQ(h(), 0.0f);
  UiTouches::up(world(), 3);
}

// The axis and button values live in Input, so they could outlast the controls that set them.
// After a frame both must be cleared, and the late lifts of both fingers must still be accepted
// and leave nothing held.
TEST_F(TouchTest, ControlsDestroyedUnderTheFingersLetTheirInputGo) {
  ASSERT_TRUE(UiTouches::down(world(), 1, {200, 200}, kScreen));
  UiTouches::move(world(), 1, {300, 200}, kScreen);
  ASSERT_TRUE(UiTouches::down(world(), 2, {1030, 150}, kScreen));
  world().destroy(stick->object());
  world().destroy(jump->object());
  frames(1);
  EXPECT_EQ(h(), 0.0f);
  EXPECT_FALSE(input().getButton("Jump"));
  UiTouches::up(world(), 1);
  UiTouches::up(world(), 2);
  EXPECT_EQ(UiTouches::heldCount(world()), 0);
}

// The mouse uses a reserved finger id and follows the same down, move and up path.
TEST_F(TouchTest, TheMouseIsOneMoreFinger) {
  ASSERT_TRUE(UiTouches::down(world(), UiTouches::kMouse, {200, 200}, kScreen));
  UiTouches::move(world(), UiTouches::kMouse, {200, 100}, kScreen);
  EXPECT_NEAR(v(), -1.0f, 1e-3f);
  UiTouches::up(world(), UiTouches::kMouse);
  EXPECT_EQ(v(), 0.0f);
}

}  // namespace
}  // namespace cb::test
