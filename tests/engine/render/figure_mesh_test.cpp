// Figures' and cars' meshes: every part stays with its figure in every pose and faces out,
// hats sit over the hair and glasses in front of the eyes, a car stands on its wheels, the
// hero's ring lies on the ground around his feet and a boss's coat reaches his knees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/internal/mesh_builder.h"

namespace cb::test {
namespace {

std::vector<MeshVertex> meshOf(const FigureLook& look, Vec3 at) {
  FigureDraw f;
  f.position = at;
  f.look = look;
  IndexedMesh out;
  appendFigure(out, f);
  return out.vertices;
}

// Every triangle winds counter-clockwise seen from the side its corners' normals face: the
// renderer culls the others, so a part wound the wrong way is drawn inside out.
int trianglesFacingIn(const IndexedMesh& m) {
  int wrong = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-9f) continue;
    wrong += glm::dot(n, a.normal + b.normal + c.normal) < 0.0f ? 1 : 0;
  }
  return wrong;
}

struct LookCase {
  const char* name;
  FigureLook look;
};

std::vector<LookCase> looks() {
  std::vector<LookCase> out;
  out.push_back({"plain", FigureLook{}});
  FigureLook broad;
  broad.height = 3.6f;
  broad.bulk = 2.2f;
  broad.hair = Hair::Bald;
  broad.beard = true;
  broad.sleeves = Sleeves::Bare;
  out.push_back({"the monster", broad});
  FigureLook boss;
  boss.height = 2.1f;
  boss.bulk = 1.3f;
  boss.coat = true;
  boss.hat = true;
  boss.openJacket = true;
  boss.scowl = true;
  boss.sleeves = Sleeves::Long;
  out.push_back({"the boss", boss});
  for (Hair hair : {Hair::Spiky, Hair::Long, Hair::Mohawk, Hair::Headband}) {
    FigureLook l;
    l.hair = hair;
    out.push_back({"a hair style", l});
  }
  for (int i = 1; i <= 4; ++i) {
    FigureLook l;
    l.wornHat = i;
    l.glasses = i;
    l.ownHeadgear = false;
    l.onStand = i == 2;
    l.marked = i == 3;
    out.push_back({"dressed from the store", l});
  }
  return out;
}

TEST(FigureMesh, EveryPartStaysWithItsFigureAndFacesOutInEveryMove) {
  const Vec3 feet(40.0f, 0.5f, -25.0f);  // far from the origin, where a part left unplaced would be
  const PoseClip clips[] = {PoseClip::Stand,    PoseClip::Airborne, PoseClip::JabLeft, PoseClip::JabRight,
                            PoseClip::KickLeft, PoseClip::KickRight, PoseClip::Slam,   PoseClip::Flinch,
                            PoseClip::Fall,     PoseClip::Guard,     PoseClip::Sidestep, PoseClip::Crouch};
  for (const LookCase& c : looks()) {
    const float s = c.look.height / 1.8f;
    const float reach = 2.4f * s * std::max(1.0f, c.look.bulk);  // lying down, arms over the head
    for (PoseClip clip : clips) {
      for (float t : {0.0f, 0.3f, 0.45f, 0.8f, 1.0f}) {
        // Near, further off and far away, by turns.
        const auto detail = static_cast<FigureDetail>((static_cast<int>(clip) + static_cast<int>(t * 10.0f)) % 3);
        FigureDraw f;
        f.position = feet;
        f.yawRadians = 2.3f;
        f.look = c.look;
        f.pose = samplePose(clip, t, 1.1f, 1.0f);
        IndexedMesh m;
        appendFigure(m, f, detail);
        ASSERT_FALSE(m.vertices.empty());
        const float base = feet.y + f.pose.lift * s;
        int astray = 0;
        for (const MeshVertex& v : m.vertices) {
          const bool finite = std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z);
          const float across = std::hypot(v.position.x - feet.x, v.position.z - feet.z);
          // Down to the street (the hero's ring stays on it through a leap) and a little
          // below, where a big figure lying down rests its arms.
          const bool inside = finite && across <= reach &&
                              v.position.y >= std::min(base, feet.y) - 0.4f * s * c.look.bulk &&
                              v.position.y <= base + 2.35f * s;
          astray += inside ? 0 : 1;
          EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << c.name;
        }
        EXPECT_EQ(astray, 0) << c.name << ", move " << static_cast<int>(clip) << " at " << t;
        EXPECT_EQ(trianglesFacingIn(m), 0) << c.name << ", move " << static_cast<int>(clip) << " at " << t;
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
      }
    }
  }
}

// The vertices the second look adds to the first, both standing at the origin: what the
// builder draws last (hats after the hair, glasses after everything).
std::vector<MeshVertex> added(const FigureLook& without, const FigureLook& with) {
  const auto a = meshOf(without, Vec3(0.0f));
  auto b = meshOf(with, Vec3(0.0f));
  b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())));
  return b;
}

TEST(FigureMesh, HatsCoverTheHairAndGlassesSitInFrontOfTheEyes) {
  FigureLook bare;
  bare.accent = Vec3(0.123f, 0.456f, 0.789f);  // the hair's colour, to find it by
  bare.ownHeadgear = false;
  float hairTop = 0.0f;
  for (const MeshVertex& v : meshOf(bare, Vec3(0.0f))) {
    if (glm::length(v.color - bare.accent) < 1e-4f) hairTop = std::max(hairTop, v.position.y);
  }
  ASSERT_GT(hairTop, 1.8f);
  // The face: the skin ahead of the head's middle, at the eyes' height.
  float faceFront = 0.0f;
  for (const MeshVertex& v : meshOf(bare, Vec3(0.0f))) {
    if (v.position.y > 1.72f && v.position.y < 1.82f && std::abs(v.position.x) < 0.1f) {
      faceFront = std::max(faceFront, v.position.z);
    }
  }
  for (int i = 1; i <= 4; ++i) {
    FigureLook hatted = bare;
    hatted.wornHat = i;
    const auto hat = added(bare, hatted);
    ASSERT_FALSE(hat.empty()) << "hat " << i;
    float top = 0.0f, bottom = 10.0f;
    for (const MeshVertex& v : hat) {
      top = std::max(top, v.position.y);
      bottom = std::min(bottom, v.position.y);
      EXPECT_LT(std::hypot(v.position.x, v.position.z), 0.35f) << "hat " << i << " stays on the head";
    }
    EXPECT_GT(top, hairTop + 0.01f) << "hat " << i << " covers the hair";
    EXPECT_GT(bottom, 1.81f) << "hat " << i << " clears the brows";

    FigureLook spectacled = bare;
    spectacled.glasses = i;
    const auto glasses = added(bare, spectacled);
    ASSERT_FALSE(glasses.empty()) << "glasses " << i;
    float front = -1.0f;
    for (const MeshVertex& v : glasses) {
      front = std::max(front, v.position.z);
      EXPECT_NEAR(v.position.y, 1.77f, 0.06f) << "glasses " << i << " at the eyes";
      EXPECT_LT(std::abs(v.position.x), 0.15f) << "glasses " << i << " as wide as the head";
    }
    EXPECT_GT(front, faceFront) << "glasses " << i << " in front of the face";
  }
}

TEST(FigureMesh, ACarStandsOnItsFourWheelsAndFacesOut) {
  VehicleDraw car;
  car.position = Vec3(12.0f, 0.15f, -3.0f);
  car.yawRadians = 0.0f;
  IndexedMesh m;
  appendVehicle(m, car);
  EXPECT_EQ(trianglesFacingIn(m), 0);
  float lowest = 10.0f;
  for (const MeshVertex& v : m.vertices) lowest = std::min(lowest, v.position.y);
  EXPECT_NEAR(lowest, car.position.y, 0.01f) << "on the road, not sunk into it";
  // What touches the road is tyre, at each of the four corners.
  int corners[4] = {0, 0, 0, 0};
  for (const MeshVertex& v : m.vertices) {
    if (v.position.y > lowest + 0.02f) continue;
    const Vec3 d = v.position - car.position;
    EXPECT_GT(std::abs(d.x), 0.5f);
    EXPECT_GT(std::abs(d.z), 1.0f);
    ++corners[(d.x > 0.0f ? 1 : 0) + (d.z > 0.0f ? 2 : 0)];
  }
  for (int n : corners) EXPECT_GT(n, 0);
  car.wrecked = true;
  IndexedMesh wreck;
  appendVehicle(wreck, car);
  EXPECT_EQ(trianglesFacingIn(wreck), 0);
}

int inColour(const std::vector<MeshVertex>& mesh, Vec3 colour) {
  int n = 0;
  for (const MeshVertex& v : mesh) n += glm::length(v.color - colour) < 1e-4f ? 1 : 0;
  return n;
}

TEST(FigureMesh, TheHeroAloneStandsInARingOnTheGroundAroundHisFeet) {
  const Vec3 feet(3.0f, 0.0f, -2.0f);
  FigureLook hero;
  hero.marked = true;
  const auto marked = meshOf(hero, feet);
  ASSERT_GT(inColour(marked, hero.mark), 0);
  for (const MeshVertex& v : marked) {
    if (glm::length(v.color - hero.mark) > 1e-4f) continue;
    EXPECT_NEAR(v.position.y, 0.04f, 1e-3f) << "flat on the street";
    const float r = std::hypot(v.position.x - feet.x, v.position.z - feet.z);
    EXPECT_GT(r, 0.4f) << "clear of the feet";
    EXPECT_LT(r, 0.7f);
    EXPECT_GT(v.normal.y, 0.99f);
  }
  hero.marked = false;
  EXPECT_EQ(inColour(meshOf(hero, feet), hero.mark), 0);
}

TEST(FigureMesh, ALongCoatReachesBelowTheBelt) {
  FigureLook boss;
  boss.coat = true;
  float lowestShirt = 10.0f, lowestPlain = 10.0f;
  for (const MeshVertex& v : meshOf(boss, Vec3(0.0f))) {
    if (glm::length(v.color - boss.shirt * 0.85f) < 1e-4f) lowestShirt = std::min(lowestShirt, v.position.y);
  }
  boss.coat = false;
  for (const MeshVertex& v : meshOf(boss, Vec3(0.0f))) {
    if (glm::length(v.color - boss.shirt) < 1e-4f) lowestPlain = std::min(lowestPlain, v.position.y);
  }
  EXPECT_LT(lowestShirt, 0.5f) << "down to the knees";
  EXPECT_GT(lowestPlain, 0.8f) << "a shirt ends at the belt";
}

}  // namespace
}  // namespace cb::test
