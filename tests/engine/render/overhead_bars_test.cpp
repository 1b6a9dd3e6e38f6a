// Bars over the fighters: one over each figure with a health, above its head on screen,
// filled to its health, and none for figures without one or behind the camera; and the
// projection they share with the renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/internal/overhead_bars.h"

namespace cb::test {
namespace {

FigureDraw figure(Vec3 at, float health) {
  FigureDraw f;
  f.position = at;
  f.health = health;
  return f;
}

TEST(OverheadBars, OneBarOverEachFigureWithAHealthFilledToIt) {
  FrameView frame;
  frame.screenSize = {1280, 720};
  frame.camera.eye = {0, 3, -8};
  frame.camera.target = {0, 1.5f, 0};
  frame.figures = {figure({0, 0, 0}, 0.5f), figure({2, 0, 0}, -1.0f), figure({0, 0, -20}, 1.0f)};
  const auto bars = overheadBars(frame);
  ASSERT_EQ(bars.size(), 2u) << "a backing and a bar, for the one figure in view with a health";
  EXPECT_FLOAT_EQ(bars[1].fill, 0.5f);
  const Vec2 centre = (bars[1].rect.min + bars[1].rect.max) * 0.5f;
  EXPECT_NEAR(centre.x, 640.0f, 2.0f);
  // Above the head: the head of a figure at the target's foot is above the middle.
  EXPECT_GT(centre.y, 360.0f);
  EXPECT_LT(centre.y, 720.0f);
  EXPECT_GT(bars[1].rect.size().x, 40.0f) << "too small to read";
}

TEST(OverheadBars, AFigureAtNoHealthLeftShowsOnlyItsBacking) {
  FrameView frame;
  frame.camera.eye = {0, 3, -8};
  frame.figures = {figure({0, 0, 0}, 0.0f)};
  EXPECT_EQ(overheadBars(frame).size(), 1u);
}

// A building between the eye and a fighter's head hides its bar; one beside the line of
// sight, or behind the fighter, does not. A bar that would cover the HUD is not drawn.
TEST(OverheadBars, HiddenBehindBuildingsAndNeverOverTheHud) {
  FrameView frame;
  frame.screenSize = {1280, 720};
  frame.camera.eye = {0, 3, -8};
  frame.camera.target = {0, 1.5f, 0};
  frame.figures = {figure({0, 0, 0}, 0.5f)};
  const auto box = [](Vec3 min, Vec3 max) {
    SceneryBox b;
    b.min = min;
    b.max = max;
    return b;
  };
  struct Case {
    const char* name;
    SceneryBox building;
    bool shown;
  };
  for (const Case& c : {Case{"between", box({-5, 0, -4}, {5, 10, -3}), false},
                        Case{"beside the line of sight", box({3, 0, -4}, {8, 10, -3}), true},
                        Case{"behind the fighter", box({-5, 0, 2}, {5, 10, 3}), true}}) {
    EXPECT_EQ(overheadBars(frame, {c.building}).empty(), !c.shown) << c.name;
  }
  const auto bars = overheadBars(frame);
  ASSERT_EQ(bars.size(), 2u);
  UiDraw map;
  map.rect = {bars[0].rect.min + Vec2(5, -10), bars[0].rect.min + Vec2(80, 3)};  // overlaps its corner
  map.color = Vec4(0.1f, 0.1f, 0.1f, 0.6f);
  EXPECT_TRUE(overheadBars(frame, {}, {map}).empty());
  UiDraw faraway = map;
  faraway.rect = {Vec2(0, 0), Vec2(100, 100)};
  EXPECT_EQ(overheadBars(frame, {}, {faraway}).size(), 2u);
  UiDraw label = map;
  label.kind = UiDrawKind::Text;
  EXPECT_EQ(overheadBars(frame, {}, {label}).size(), 2u) << "a text's box is no panel";
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

TEST(CameraProjection, APhoneHeldUprightSeesAsWideAsASquareScreen) {
  CameraPose camera;
  camera.eye = {0, 1.5f, -10};
  camera.target = {0, 1.5f, 0};
  const float edge = std::tan(glm::radians(camera.fovDegrees) * 0.5f) * 10.0f * 0.9f;
  auto ndcX = [&](Vec2 screen) {
    const glm::vec4 c = viewProjectionOf(camera, screen) * glm::vec4(edge, 1.5f, 0.0f, 1.0f);
    return std::abs(c.x / c.w);
  };
  EXPECT_NEAR(ndcX({720, 720}), 0.9f, 1e-3f);
  EXPECT_NEAR(ndcX({720, 1280}), 0.9f, 1e-3f) << "upright, the sides were cut off";
  EXPECT_NEAR(ndcX({1280, 720}), 0.9f * 720.0f / 1280.0f, 1e-3f);
}

}  // namespace
}  // namespace cb::test
