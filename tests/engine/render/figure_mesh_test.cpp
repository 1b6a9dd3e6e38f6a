// What a figure's mesh carries beyond its body: the hero's ring on the ground around his
// feet, in its own colour, and a boss's long coat.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/internal/mesh_builder.h"

namespace cb::test {
namespace {

std::vector<MeshVertex> meshOf(const FigureLook& look, Vec3 at) {
  FigureDraw f;
  f.position = at;
  f.look = look;
  std::vector<MeshVertex> out;
  appendFigure(out, f);
  return out;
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
