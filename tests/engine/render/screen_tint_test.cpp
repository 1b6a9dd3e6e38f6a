// A tint over the whole screen (a fade, the dimming under a panel) is laid into the scene's
// own target and folded into the colours of what lies under it, never drawn at full size.
// The picture must be the one a tint blended over everything gives: the same frame with the
// tint split into two halves, which are drawn the plain way, is the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/render/offscreen_gl.h"

namespace cb::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

UiDraw rect(Rect r, Vec4 color) {
  UiDraw d;
  d.rect = r;
  d.color = color;
  return d;
}

UiDraw text(Rect r, const char* words, Vec4 color) {
  UiDraw d;
  d.kind = UiDrawKind::Text;
  d.rect = r;
  d.text = words;
  d.pixelSize = 40.0f;
  d.color = color;
  return d;
}

const Rect kWhole{Vec2(0.0f), Vec2(kWidth, kHeight)};

// The same tint as two halves side by side: neither fills the screen.
std::vector<UiDraw> halves(const UiDraw& tint) {
  return {rect(Rect{Vec2(0.0f), Vec2(kWidth / 2.0f, kHeight)}, tint.color),
          rect(Rect{Vec2(kWidth / 2.0f, 0.0f), Vec2(kWidth, kHeight)}, tint.color)};
}

struct TintCase {
  const char* name;
  float sceneScale;
  // The interface with each full-screen tint marked by an alpha below 1 on kWhole.
  std::vector<UiDraw> ui;
};

void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }

std::vector<TintCase> cases() {
  const UiDraw button = rect(Rect{Vec2(40.0f, 40.0f), Vec2(200.0f, 120.0f)}, Vec4(0.9f, 0.2f, 0.1f, 1.0f));
  const UiDraw label = text(Rect{Vec2(40.0f, 40.0f), Vec2(200.0f, 120.0f)}, "PLAY", Vec4(1.0f));
  const UiDraw glass = rect(Rect{Vec2(150.0f, 100.0f), Vec2(300.0f, 220.0f)}, Vec4(0.2f, 0.9f, 0.3f, 0.5f));
  const UiDraw fade = rect(kWhole, Vec4(0.0f, 0.0f, 0.0f, 0.6f));
  const UiDraw dim = rect(kWhole, Vec4(0.1f, 0.1f, 0.3f, 0.4f));
  const UiDraw panel = rect(Rect{Vec2(60.0f, 60.0f), Vec2(260.0f, 180.0f)}, Vec4(0.95f, 0.9f, 0.8f, 1.0f));
  return {
      {"fade_over_everything", 1.0f, {button, label, glass, fade}},
      {"fade_over_a_stretched_scene", 0.5f, {button, label, glass, fade}},
      {"dimming_under_a_panel", 1.0f, {button, label, dim, panel, label}},
      {"two_tints_stacked", 0.5f, {button, dim, glass, fade, label}},
  };
}

class ScreenTint : public ::testing::TestWithParam<TintCase> {
 protected:
  void SetUp() override {
    gl_.emplace();
    std::string error;
    if (!gl_->open(kWidth, kHeight, error)) {
      if (!gl_->window) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen: " << error;
      FAIL() << error;
    }
    gl_->renderer->setScenery(Scenery{});
  }
  void TearDown() override { gl_.reset(); }

  Pixels draw(float sceneScale, std::vector<UiDraw> ui) {
    FrameView frame;
    frame.screenSize = Vec2(kWidth, kHeight);
    frame.sky = "default";
    // Looking along the street, the horizon across the middle: sky above, ground below.
    frame.camera.eye = Vec3(0.0f, 2.0f, -10.0f);
    frame.camera.target = Vec3(0.0f, 2.0f, 0.0f);
    frame.sceneScale = sceneScale;
    frame.ui = std::move(ui);
    gl_->renderer->draw(frame);
    gl_->renderer->finish();
    Pixels p = gl_->renderer->readPixels();
    gl_->window->swap();
    return p;
  }

  std::optional<OffscreenGl> gl_;
};

bool isTint(const UiDraw& d) {
  return d.kind == UiDrawKind::Rect && d.rect.min == kWhole.min && d.rect.max == kWhole.max;
}

int largestDifference(const Pixels& a, const Pixels& b) {
  int most = 0;
  for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    most = std::max(most, std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
  }
  return most;
}

TEST_P(ScreenTint, LooksAsIfBlendedOverEverythingUnderIt) {
  const TintCase& c = GetParam();
  std::vector<UiDraw> split;
  std::vector<UiDraw> untinted;
  for (const UiDraw& d : c.ui) {
    if (isTint(d)) {
      const std::vector<UiDraw> two = halves(d);
      split.insert(split.end(), two.begin(), two.end());
    } else {
      split.push_back(d);
      untinted.push_back(d);
    }
  }
  const Pixels folded = draw(c.sceneScale, c.ui);
  const Pixels reference = draw(c.sceneScale, split);
  const Pixels plain = draw(c.sceneScale, untinted);
  ASSERT_EQ(folded.width, kWidth);
  ASSERT_EQ(folded.height, kHeight);
  // Rounding of one mix against another, and the stretch of a scene tinted before it.
  EXPECT_LE(largestDifference(folded, reference), 3) << c.name;
  // And the tint is there at all.
  EXPECT_GT(largestDifference(folded, plain), 40) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Tints, ScreenTint, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<TintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cb::test
