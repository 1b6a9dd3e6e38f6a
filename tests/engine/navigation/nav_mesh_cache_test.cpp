/*
 * Checks when NavMesh::build returns a mesh it has already made and when it makes a new one,
 * comparing pointers to tell the two apart. The cache outlives a single test, so the fixture
 * clears it before and after each one; otherwise counts and identities would depend on the order
 * of the tests.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/engine/navigation/city_fixture.h"

namespace cb {
namespace {

using test::CityShape;
using test::cityGeometry;

class NavMeshCacheTest : public ::testing::Test {
 protected:
  NavMeshCacheTest() {
    Log::setEcho(false);
    NavMesh::clearCache();
  }
  ~NavMeshCacheTest() override { NavMesh::clearCache(); }
  NavMeshGeometry city = cityGeometry(CityShape{});
  NavMeshSettings settings;
  // Hears the lines logged during the test, so failed builds can be counted.
  LogBook book;
};

TEST_F(NavMeshCacheTest, EqualGeometryGetsTheSameMesh) {
  const auto first = NavMesh::build(city, settings);
  const NavMeshGeometry copy = city;  // a scene reload describes its world afresh
  const auto again = NavMesh::build(copy, settings);
  ASSERT_FALSE(first->empty());
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(NavMesh::cachedCount(), 1u);
}

TEST_F(NavMeshCacheTest, AnyDifferenceBuildsAnotherMesh) {
  const auto base = NavMesh::build(city, settings);
  struct Case {
    const char* what;
    NavMeshGeometry geometry;
    NavMeshSettings settings;
  };
  NavMeshGeometry moved = city;
  // One coordinate of one block is enough: the key covers the whole content of geometry and
  // settings, not just their sizes or counts.
  moved.obstacles[1].min.x += 0.5f;
  NavMeshGeometry fewer = city;
  fewer.obstacles.pop_back();
  NavMeshGeometry wider = city;
  wider.groundMax.x += 10.0f;
  NavMeshSettings fine = settings;
  fine.cellSize = 0.25f;
  NavMeshSettings thin = settings;
  thin.agentRadius = 0.3f;
  const Case cases[] = {
      {"a block moved", moved, settings},
      {"a block fewer", fewer, settings},
      {"wider ground", wider, settings},
      {"finer cells", city, fine},
      {"thinner agents", city, thin},
  };
  for (const Case& c : cases) {
    EXPECT_NE(navMeshKeyHash(c.geometry, c.settings), navMeshKeyHash(city, settings)) << c.what;
    const auto other = NavMesh::build(c.geometry, c.settings);
    EXPECT_NE(other.get(), base.get()) << c.what;
    // Building the same case again must find the mesh just made, so the difference lies in the
    // input and not in a cache that misses every time.
    EXPECT_EQ(NavMesh::build(c.geometry, c.settings).get(), other.get()) << c.what << ": the second build is cached";
  }
  EXPECT_EQ(NavMesh::build(city, settings).get(), base.get()) << "the first mesh is still remembered";
}

TEST_F(NavMeshCacheTest, AMeshStaysUsableAfterTheCacheForgetsIt) {
  const auto mesh = NavMesh::build(city, settings);
  NavMesh::clearCache();
  EXPECT_TRUE(mesh->isOnMesh({35.0f, 0.0f, 20.0f}));
  // The old mesh is still held, so the new one cannot land at its address and pass for it.
  EXPECT_NE(NavMesh::build(city, settings).get(), mesh.get());
}

TEST_F(NavMeshCacheTest, OldestMeshesAreForgottenFirst) {
  const auto first = NavMesh::build(city, settings);
  std::vector<std::shared_ptr<const NavMesh>> others;
  // With the first mesh this makes nine builds. The count stops at 8, so one had to go, and the
  // rebuild below shows it was the first.
  for (int i = 1; i <= 8; ++i) {
    NavMeshGeometry g = city;
    g.groundMax.x += static_cast<float>(i);
    others.push_back(NavMesh::build(g, settings));
  }
  EXPECT_EQ(NavMesh::cachedCount(), 8u);
  EXPECT_NE(NavMesh::build(city, settings).get(), first.get());
}

TEST_F(NavMeshCacheTest, AFailedBuildIsNotRemembered) {
  NavMeshGeometry broken = city;
  // Ground with no extent cannot be built on. Both attempts return an empty mesh and log a line,
  // as the second is not answered from the cache.
  broken.groundMax = broken.groundMin;
  EXPECT_TRUE(NavMesh::build(broken, settings)->empty());
  EXPECT_TRUE(NavMesh::build(broken, settings)->empty());
  EXPECT_EQ(NavMesh::cachedCount(), 0u);
  EXPECT_EQ(book.countContaining("navigation mesh: nothing built"), 2u) << "each load says what is wrong";
}

}  // namespace
}  // namespace cb
