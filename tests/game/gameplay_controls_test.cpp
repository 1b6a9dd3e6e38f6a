/*
 * Checks the on-screen fight controls in several window shapes, first where they lie and then what
 * they do. Every test starts a level with play() and takes the controls' rectangles for the window
 * size given as its parameter. Those same rectangles supply the points where simulated fingers go
 * down, so the layout and the touch handling have to agree on the window size. The results are
 * read from the input axes, the animator's flags, the hero's motor and the pause state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/internal/ui_touches.h"
#include "tests/game/hero_fixture.h"

namespace cb::test {
namespace {

// The stick must stay first: the layout test expects index 0 on the left and all later entries on
// the right.
const char* const kControls[] = {"MoveStick", "PunchButton", "KickButton", "JumpButton", "SpecialButton"};

struct Screen {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  Vec2 size;
};

class ControlsLayout : public HeroTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // A missing control fails the test and yields an empty rectangle, so the other controls are
  // still checked.
  Rect rectOf(const char* control) {
    GameObject* o = find((std::string("VUICanvas/GameScreen/TouchControls/") + control).c_str());
    EXPECT_NE(o, nullptr) << control;
    return o ? screenRect(*o, GetParam().size) : Rect{};
  }
};

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_P(ControlsLayout, StickBottomLeftButtonsBottomRightAllOnScreenNoneOverlapping) {
  play();
  const Vec2 screen = GetParam().size;
  std::vector<Rect> rects;
  for (const char* c : kControls) {
    const Rect r = rectOf(c);
    EXPECT_GE(r.min.x, 0.0f) << c;
    EXPECT_GE(r.min.y, 0.0f) << c;
    EXPECT_LE(r.max.x, screen.x) << c;
    // The y axis points up, so the lower half ends at half the height: 640 in a 720x1280 window,
    // 360 in 1280x720.
    EXPECT_LE(r.max.y, screen.y * 0.5f) << c << " stays in the lower half, under the bars";
    rects.push_back(r);
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      EXPECT_FALSE(overlap(rects[i], rects[j])) << kControls[i] << " and " << kControls[j];
    }
  }
  EXPECT_LT(rects[0].center().x, screen.x * 0.5f) << "the stick on the left";
  for (std::size_t i = 1; i < rects.size(); ++i) EXPECT_GT(rects[i].center().x, screen.x * 0.5f) << kControls[i];
}

TEST_P(ControlsLayout, ThumbsOnTheStickAndPunchAtOnceWalkAndStrike) {
  play();
  const Vec2 screen = GetParam().size;
  const Rect stick = rectOf("MoveStick");
  const Rect punch = rectOf("PunchButton");
  ASSERT_TRUE(UiTouches::down(world(), 1, stick.center(), screen));
  // The finger goes a full stick height up from the centre, twice the way to the edge, and the
  // axis must still stop at 1.
  UiTouches::move(world(), 1, stick.center() + Vec2(0.0f, stick.size().y), screen);
  EXPECT_NEAR(input().getAxis("Vertical"), 1.0f, 1e-3f);
  // A second finger id keeps the first one down, so the walk goes on during the punch.
  ASSERT_TRUE(UiTouches::down(world(), 2, punch.center(), screen));
  EXPECT_TRUE(anim->GetBool("punchL") || anim->GetBool("punchR"));
  const Vec3 start = hero->transform().position();
  seconds(0.5);
  EXPECT_GT(glm::length(hero->transform().position() - start), 1.0f);
  UiTouches::up(world(), 1);
  UiTouches::up(world(), 2);
  // Lifting the finger must bring the axis back to exactly zero, or the hero would keep walking.
  EXPECT_EQ(input().getAxis("Vertical"), 0.0f);
}

// A finger on each of the other controls, one after another, does what that control is for:
// the hero jumps and lands, kicks, throws the special (whose cover then shows over its
// button), and the pause button stops the level.
TEST_P(ControlsLayout, AFingerOnEachControlDoesItsJob) {
  play();
  const Vec2 screen = GetParam().size;
  auto tap = [&](const Rect& r) {
    EXPECT_TRUE(UiTouches::down(world(), 3, r.center(), screen));
    // The finger stays down for one frame, so that code reading the input in its frame update can
    // notice it.
    frames(1);
    UiTouches::up(world(), 3);
  };

  const int landings = motor->landingCount();
  tap(rectOf("JumpButton"));
  seconds(0.2);
  EXPECT_TRUE(motor->jumpInProgress()) << "no jump";
  // The jump is looked at after 0.2 seconds, in the air, and again 1.7 seconds after the tap, when
  // exactly one more landing must have been counted.
  seconds(1.5);
  EXPECT_EQ(motor->landingCount(), landings + 1);

  ASSERT_TRUE(UiTouches::down(world(), 3, rectOf("KickButton").center(), screen));
  // The flag may already have been used up by the change into the kick state, so either sign of a
  // kick will do, with either leg.
  EXPECT_TRUE(anim->GetBool("kickL") || anim->GetBool("kickR") || anim->isInState("kickL") || anim->isInState("kickR"));
  UiTouches::up(world(), 3);
  // Gives the kick time to end before the special is asked for.
  seconds(1.0);

  GameObject* cover = find("VUICanvas/GameScreen/TouchControls/SpecialButton/LoadingCover");
  ASSERT_NE(cover, nullptr);
  ASSERT_TRUE(UiTouches::down(world(), 3, rectOf("SpecialButton").center(), screen));
  EXPECT_TRUE(anim->GetBool("SpecialAttack") || anim->isInState("SpecialAttack"));
  UiTouches::up(world(), 3);
  frames(2);
  EXPECT_TRUE(cover->activeInHierarchy()) << "no recharge cover over the special";

  GameObject* pause = find("VUICanvas/GameScreen/PauseButton");
  ASSERT_NE(pause, nullptr);
  const Rect p = screenRect(*pause, screen);
  EXPECT_GE(p.min.x, 0.0f);
  EXPECT_LE(p.max.x, screen.x);
  EXPECT_LE(p.max.y, screen.y);
  tap(p);
  EXPECT_TRUE(hud->isPaused);
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlsLayout,
                         ::testing::Values(Screen{"PhonePortrait", {720.0f, 1280.0f}},
                                           Screen{"PhoneLandscape", {1280.0f, 720.0f}},
                                           Screen{"Desktop", {1920.0f, 1080.0f}}, Screen{"SmallWindow", {800.0f, 600.0f}}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cb::test
