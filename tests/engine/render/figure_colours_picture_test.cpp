// The heroes and every kind of enemy, in every level's colours, drawn side by side under
// each sky: the hero's shirt must not pass for an enemy's when the light changes. The
// line-ups are left in the temporary folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fighter_looks.h"
#include "engine/render/internal/overhead_bars.h"
#include "engine/render/png_file.h"
#include "game/gameplay/level_data.h"
#include "tests/engine/render/offscreen_gl.h"

namespace cb::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kSpacing = 0.95f;

std::string rgb(Vec3 c) {
  return "(" + std::to_string(static_cast<int>(c.r)) + ", " + std::to_string(static_cast<int>(c.g)) + ", " +
         std::to_string(static_cast<int>(c.b)) + ")";
}

class FigureColours : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_.emplace();
    std::string error;
    ready_ = gl_->open(kWidth, kHeight, error);
    // Only the figures against the sky: the light on a shirt is what is compared. (A street
    // under them, drawn over the whole lower half, made the leak checker's own tracer crash
    // on the software driver's thread storage at exit in the sanitizer build.)
  }
  void TearDown() override { gl_.reset(); }

  static Vec3 placeOf(std::size_t i, std::size_t n) {
    return Vec3((static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * kSpacing, 0.0f, 0.0f);
  }

  // The figures in a row facing the camera; the colour at each one's chest.
  std::vector<Vec3> lineUp(const std::vector<FigureLook>& looks, const std::string& sky, const std::string& file) {
    FrameView frame;
    frame.screenSize = Vec2(kWidth, kHeight);
    frame.sky = sky;
    frame.camera.eye = Vec3(0.0f, 1.7f, 7.5f);
    frame.camera.target = Vec3(0.0f, 1.1f, 0.0f);
    for (std::size_t i = 0; i < looks.size(); ++i) {
      FigureDraw f;
      f.position = placeOf(i, looks.size());
      f.look = looks[i];
      frame.figures.push_back(f);
    }
    gl_->renderer->draw(frame);
    gl_->renderer->finish();
    const Pixels p = gl_->renderer->readPixels();
    writePng((std::filesystem::temp_directory_path() / file).string(), p);
    gl_->window->swap();
    const glm::mat4 vp = viewProjectionOf(frame.camera, frame.screenSize);
    std::vector<Vec3> chests;
    for (const FigureDraw& f : frame.figures) {
      // Beside the middle of the chest, clear of an open jacket's shirt.
      const float s = f.look.height / 1.8f;
      const glm::vec4 clip = vp * glm::vec4(f.position + Vec3(0.14f * s * f.look.bulk, 1.2f * s, 0.2f), 1.0f);
      const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
      const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
      Vec3 sum(0.0f);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const std::size_t k = (static_cast<std::size_t>(y + dy) * kWidth + static_cast<std::size_t>(x + dx)) * 4;
          sum += Vec3(p.rgba[k], p.rgba[k + 1], p.rgba[k + 2]);
        }
      }
      chests.push_back(sum / 9.0f);
    }
    return chests;
  }

  bool ready() const { return ready_; }

  std::optional<OffscreenGl> gl_;
  bool ready_ = false;
};

const char* const kSkies[] = {"sky_day", "sky_dusk", "sky_storm", "sky_night"};
constexpr EnemyKind kKinds[] = {EnemyKind::Gangster, EnemyKind::Fighter, EnemyKind::Brute, EnemyKind::Boss,
                                EnemyKind::Brawler};

// Apart by more than a trick of the light: the distance in 8-bit RGB.
constexpr float kApart = 40.0f;

TEST_F(FigureColours, TheFirstHerosShirtStaysApartFromEveryEnemysUnderEverySky) {
  if (!ready()) GTEST_SKIP() << "no GL context under SDL_VIDEODRIVER=offscreen";
  // Each row: the hero, then every kind in its own colours or in one level's (-1: own).
  for (const char* sky : kSkies) {
    for (int gang = -1; gang < 6; ++gang) {
      std::vector<FigureLook> looks{heroLook(0)};
      for (EnemyKind kind : kKinds) looks.push_back(inLevelLook(enemyLook(kind), gang, false));
      const auto chest =
          lineUp(looks, sky, std::string("citybrawl_lineup_") + sky + "_" + std::to_string(gang + 1) + ".png");
      for (std::size_t i = 1; i < chest.size(); ++i) {
        EXPECT_GT(glm::length(chest[0] - chest[i]), kApart)
            << sky << ", level colour " << gang << ": the hero " << rgb(chest[0]) << " and "
            << enemyKindName(kKinds[i - 1]) << " " << rgb(chest[i]);
      }
    }
  }
}

}  // namespace
}  // namespace cb::test
