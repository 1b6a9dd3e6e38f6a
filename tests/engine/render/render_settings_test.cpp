// The share of a screen the 3D scene is drawn at.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"

namespace cb::test {
namespace {

// The 3D scene keeps to the pixels of a 1280x720 picture (960x540 at the low quality),
// never below half the screen's size; smaller screens are drawn whole.
TEST(SceneScale, KeepsTheSceneWithinAPictureBudgetAndNeverBelowHalf) {
  struct Case {
    Vec2 screen;
    bool high;
    float scale;
  };
  for (const Case c : {Case{{1280, 720}, true, 1.0f}, Case{{720, 1280}, true, 1.0f}, Case{{800, 480}, true, 1.0f},
                       Case{{1080, 2400}, true, 0.5963f}, Case{{1920, 1080}, true, 0.6667f},
                       Case{{1280, 720}, false, 0.75f}, Case{{1080, 2400}, false, 0.5f}, Case{{3840, 2160}, true, 0.5f},
                       Case{{0, 0}, true, 1.0f}}) {
    EXPECT_NEAR(sceneScaleFor(c.screen, c.high), c.scale, 1e-3f) << c.screen.x << "x" << c.screen.y << " " << c.high;
  }
}

}  // namespace
}  // namespace cb::test
