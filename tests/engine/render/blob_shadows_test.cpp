// Shadows under the figures and cars: one under each, on the ground that lies under it (a
// kerb, not the roof of an arcade it stands under), paler as it rises, gone high up, and
// falling away from the sky's light.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/internal/blob_shadows.h"
#include "engine/render/sky_palette.h"
#include "engine/render/internal/view_frustum.h"
#include "engine/render/internal/overhead_bars.h"

namespace cb::test {
namespace {

// How dark the shadows make the ground at (x, z), and the height they lie at there.
struct Darkness {
  float opacity = 0.0f;
  float height = -100.0f;
};

Darkness darknessAt(const std::vector<MeshVertex>& verts, float x, float z) {
  Darkness d;
  for (std::size_t i = 0; i + 2 < verts.size(); i += 3) {
    const Vec3 a = verts[i].position, b = verts[i + 1].position, c = verts[i + 2].position;
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::abs(det) < 1e-9f) continue;
    const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    const float wc = 1.0f - wa - wb;
    if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
    const float o = wa * verts[i].color.r + wb * verts[i + 1].color.r + wc * verts[i + 2].color.r;
    if (o > d.opacity) d = {o, wa * a.y + wb * b.y + wc * c.y};
  }
  return d;
}

// The darkness-weighted middle of the shadows within `r` of (x, z), sampled on a grid.
Vec2 middleOfShadow(const std::vector<MeshVertex>& verts, float x, float z, float r) {
  Vec2 sum(0.0f);
  float weight = 0.0f;
  for (float dx = -r; dx <= r; dx += 0.1f) {
    for (float dz = -r; dz <= r; dz += 0.1f) {
      const float o = darknessAt(verts, x + dx, z + dz).opacity;
      sum += Vec2(dx, dz) * o;
      weight += o;
    }
  }
  return weight > 0.0f ? sum / weight : Vec2(0.0f);
}

// A road at 0 with a kerbed pavement at 0.15 and, over part of it, an arcade's roof at 3 m.
Scenery street() {
  Scenery s;
  s.boxes.push_back({Vec3(-50.0f, 0.0f, -50.0f), Vec3(50.0f, 0.0f, 50.0f), Vec3(0.3f), Surface::Asphalt});
  s.boxes.push_back({Vec3(5.0f, 0.0f, -50.0f), Vec3(9.0f, 0.15f, 50.0f), Vec3(0.6f), Surface::Paving});
  s.boxes.push_back({Vec3(7.0f, 3.0f, -4.0f), Vec3(9.0f, 3.3f, 4.0f), Vec3(0.5f), Surface::Plain});
  return s;
}

FigureDraw figureAt(Vec3 p) {
  FigureDraw f;
  f.position = p;
  return f;
}

TEST(BlobShadows, EveryFigureAndCarDarkensTheGroundUnderIt) {
  const GroundMap ground(street());
  const Vec3 overhead(0.0f, 1.0f, 0.0f);  // the light straight above: each shadow under its caster
  struct Case {
    const char* what;
    Vec3 at;
    bool car;
    float ground;
  };
  const Case cases[] = {
      {"a fighter on the road", {0.0f, 0.0f, 0.0f}, false, 0.0f},
      {"a fighter on the pavement, feet a little in it", {6.0f, 0.12f, 10.0f}, false, 0.15f},
      {"a fighter under the arcade", {8.0f, 0.15f, 0.0f}, false, 0.15f},
      {"a fighter in the air", {-6.0f, 1.5f, 0.0f}, false, 0.0f},
      {"a car", {-15.0f, 0.0f, 8.0f}, true, 0.0f},
      {"a thrown car over the pavement", {7.0f, 2.0f, 20.0f}, true, 0.15f},
  };
  FrameView frame;
  for (const Case& c : cases) {
    if (c.car) {
      VehicleDraw v;
      v.position = c.at;
      v.yawRadians = 0.7f;
      frame.vehicles.push_back(v);
    } else {
      frame.figures.push_back(figureAt(c.at));
    }
  }
  std::vector<MeshVertex> verts;
  appendBlobShadows(verts, frame, ground, overhead);
  float standing = 0.0f;
  for (const Case& c : cases) {
    const Darkness d = darknessAt(verts, c.at.x, c.at.z);
    EXPECT_GT(d.opacity, 0.05f) << c.what;
    EXPECT_NEAR(d.height, c.ground + 0.03f, 0.01f) << c.what << ": on the ground under it";
    if (c.at.y - c.ground < 0.1f) standing = std::max(standing, d.opacity);
  }
  const float leaping = darknessAt(verts, -6.0f, 0.0f).opacity;
  EXPECT_LT(leaping, standing * 0.8f) << "a shadow pales as its figure rises";
  EXPECT_EQ(darknessAt(verts, 20.0f, -20.0f).opacity, 0.0f) << "open street is not shaded";

  // High enough, nothing is cast at all; and a caster off the scenery keeps its shadow at
  // its feet.
  FrameView high;
  VehicleDraw flying;
  flying.position = Vec3(0.0f, kShadowFadeHeight + 1.0f, 0.0f);
  high.vehicles.push_back(flying);
  high.figures.push_back(figureAt(Vec3(300.0f, 2.0f, 0.0f)));
  verts.clear();
  appendBlobShadows(verts, high, ground, overhead);
  EXPECT_EQ(darknessAt(verts, 0.0f, 0.0f).opacity, 0.0f);
  EXPECT_NEAR(darknessAt(verts, 300.0f, 0.0f).height, 2.03f, 0.01f);
}

TEST(BlobShadows, AFighterLyingDownIsShadedUnderHisWholeLength) {
  FigureDraw down = figureAt(Vec3(0.0f));
  down.yawRadians = 1.5707963f;  // facing +x, so he lies towards -x
  down.pose = samplePose(PoseClip::Fall, 1.0f, 0.0f, 0.0f);
  FrameView frame;
  frame.figures.push_back(down);
  std::vector<MeshVertex> verts;
  appendBlobShadows(verts, frame, GroundMap(street()), Vec3(0.0f, 1.0f, 0.0f));
  for (float x : {0.0f, -0.9f, -1.6f}) EXPECT_GT(darknessAt(verts, x, 0.0f).opacity, 0.05f) << x;
  EXPECT_EQ(darknessAt(verts, 1.2f, 0.0f).opacity, 0.0f) << "nothing ahead of his feet";
}

TEST(BlobShadows, ShadowsFallAwayFromTheLightOfEachSky) {
  const GroundMap ground(street());
  FrameView frame;
  frame.figures.push_back(figureAt(Vec3(-20.0f, 0.0f, 0.0f)));
  float dayReach = 0.0f, duskReach = 0.0f;
  for (const char* sky : {"sky_day", "sky_dusk", "sky_storm", "sky_night"}) {
    const Vec3 light = skyPalette(sky).lightDirection;
    std::vector<MeshVertex> verts;
    appendBlobShadows(verts, frame, ground, light);
    const Vec2 middle = middleOfShadow(verts, -20.0f, 0.0f, 2.5f);
    const Vec2 towardsLight = glm::normalize(Vec2(light.x, light.z));
    EXPECT_LT(glm::dot(middle, towardsLight), -0.1f) << sky;
    EXPECT_GT(darknessAt(verts, -20.0f, 0.0f).opacity, 0.05f) << sky << ": and still under the feet";
    if (std::string(sky) == "sky_day") dayReach = glm::length(middle);
    if (std::string(sky) == "sky_dusk") duskReach = glm::length(middle);
  }
  EXPECT_GT(duskReach, dayReach) << "the low sun of dusk draws longer shadows";
}

TEST(BlobShadows, OnlyWhatTheViewMayShowIsShaded) {
  CameraPose camera;
  camera.eye = Vec3(0.0f, 3.0f, -8.0f);
  camera.target = Vec3(0.0f, 1.0f, 0.0f);
  const ViewFrustum view(viewProjectionOf(camera, Vec2(1280.0f, 720.0f)));
  EXPECT_TRUE(view.mayShow(Vec3(0.0f), 1.0f));
  EXPECT_TRUE(view.mayShow(Vec3(0.0f, 3.0f, -8.5f), 1.0f)) << "a ball round the eye";
  EXPECT_FALSE(view.mayShow(Vec3(0.0f, 0.0f, -20.0f), 2.0f)) << "behind the camera";
  EXPECT_FALSE(view.mayShow(Vec3(60.0f, 0.0f, 0.0f), 2.0f)) << "far off to the side";
  EXPECT_FALSE(view.mayShow(Vec3(NAN, 0.0f, 0.0f), 2.0f));

  FrameView frame;
  frame.figures.push_back(figureAt(Vec3(0.0f)));
  frame.figures.push_back(figureAt(Vec3(0.0f, 0.0f, -30.0f)));
  std::vector<MeshVertex> verts;
  appendBlobShadows(verts, frame, GroundMap(street()), Vec3(0.0f, 1.0f, 0.0f), &view);
  EXPECT_GT(darknessAt(verts, 0.0f, 0.0f).opacity, 0.0f);
  EXPECT_EQ(darknessAt(verts, 0.0f, -30.0f).opacity, 0.0f);
}

}  // namespace
}  // namespace cb::test
