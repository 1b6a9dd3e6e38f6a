/*
 * Builds meshes from simple box worlds and checks what they answer: which points are walkable,
 * where the nearest walkable point lies, how paths run and where a ray stops. The fixture's tests
 * share the shape of a small city but build their mesh without the cache, while the tests after it
 * make their own ground to try low and high obstacles, a closed wall, bad input and a city of
 * several tiles. Paths are judged by plain geometry written here, not by asking the mesh again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/engine/navigation/city_fixture.h"

namespace cb {
namespace {

using test::CityShape;
using test::cityGeometry;

// A block seen from above: x and z only, with the height dropped.
struct Rect {
  float x0, z0, x1, z1;
};

Rect footprint(const NavMeshGeometry::Box& b) { return {b.min.x, b.min.z, b.max.x, b.max.z}; }

// Whether segment a-b passes through the open rectangle (touching its edge is allowed).
bool segmentEntersRect(Vec3 a, Vec3 b, Rect r) {
  // t0 to t1 is the stretch of the segment, as fractions from a to b, that is still inside; each
  // axis can only shorten it.
  float t0 = 0.0f, t1 = 1.0f;
  const float d[2] = {b.x - a.x, b.z - a.z};
  const float p[2] = {a.x, a.z};
  const float lo[2] = {r.x0, r.z0};
  const float hi[2] = {r.x1, r.z1};
  for (int axis = 0; axis < 2; ++axis) {
    // A segment parallel to an axis would divide by almost zero. It is either between the two
    // edges all along, and this axis cuts nothing, or it never enters.
    if (std::abs(d[axis]) < 1e-6f) {
      if (p[axis] <= lo[axis] || p[axis] >= hi[axis]) return false;
      continue;
    }
    // From x = 5 to x = 35 past a block at [10, 30]: ta = 5/30 = 0.17 and tb = 25/30 = 0.83. With
    // z fixed at 20, inside the block, that stretch survives and the segment enters.
    float ta = (lo[axis] - p[axis]) / d[axis];
    float tb = (hi[axis] - p[axis]) / d[axis];
    // A segment running towards smaller values meets the far edge first.
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    // Equality counts as outside, so a segment that merely touches a corner does not enter.
    if (t0 >= t1) return false;
  }
  return true;
}

// Counting from 1 makes an empty path or a single point come out as 0.
float pathLength(const std::vector<Vec3>& path) {
  float total = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i - 1], path[i]);
  return total;
}

class NavMeshTest : public ::testing::Test {
 protected:
  NavMeshTest() {
    Log::setEcho(false);
  }
  CityShape shape;  // 70 m square: blocks [10, 30] and [40, 60] on both axes
  NavMeshGeometry geometry = cityGeometry(shape);
  NavMeshSettings settings;
  // Members are initialised in the order they are declared, so the mesh must stay below the
  // geometry and settings it is built from.
  std::shared_ptr<const NavMesh> mesh = NavMesh::buildUncached(geometry, settings);
};

TEST_F(NavMeshTest, CityBuildsAMesh) {
  ASSERT_FALSE(mesh->empty());
  EXPECT_GT(mesh->polygonCount(), 0u);
}

TEST_F(NavMeshTest, OnlyRoadsAreWalkable) {
  struct Case {
    const char* what;
    Vec3 point;
    bool walkable;
  };
  // The near misses fix the limits: 9.8 is outside the wall at 10 but closer than an agent's
  // radius, and a point 0.3 m above the road still counts while one 5 m above does not.
  const Case cases[] = {
      {"roof centre", {20.0f, 15.0f, 20.0f}, false},
      {"roof corner", {10.5f, 15.0f, 29.5f}, false},
      {"inside a block at street level", {20.0f, 0.0f, 20.0f}, false},
      {"just inside a wall", {10.2f, 0.0f, 20.0f}, false},
      {"closer to a wall than an agent's radius", {9.8f, 0.0f, 20.0f}, false},
      {"past the ground's edge", {-1.0f, 0.0f, 5.0f}, false},
      {"road between blocks", {35.0f, 0.0f, 20.0f}, true},
      {"crossing", {35.0f, 0.0f, 35.0f}, true},
      {"outer road", {5.0f, 0.0f, 50.0f}, true},
      {"road, a step above it", {35.0f, 0.3f, 20.0f}, true},
      {"road, far above it", {35.0f, 5.0f, 20.0f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(mesh->isOnMesh(c.point), c.walkable) << c.what;
}

TEST_F(NavMeshTest, NoPolygonIsOnARoof) {
  // Searching down from above a roof, only the ground far below can answer.
  const auto found = mesh->nearestPoint({20.0f, 15.5f, 20.0f}, {8.0f, 2.0f, 8.0f});
  EXPECT_FALSE(found.has_value());
}

TEST_F(NavMeshTest, NearestPointInsideABlockIsOnTheRoadAroundIt) {
  const Rect block = footprint(geometry.obstacles[0]);  // [10, 30] x [10, 30]
  const Vec3 inside[] = {{11.0f, 0.0f, 20.0f}, {29.0f, 0.0f, 20.0f}, {20.0f, 0.0f, 11.5f},
                         {20.0f, 0.0f, 28.5f}, {11.0f, 0.0f, 11.0f}, {29.0f, 0.0f, 28.0f}};
  for (const Vec3& p : inside) {
    const auto found = mesh->nearestPoint(p, {4.0f, 2.0f, 4.0f});
    ASSERT_TRUE(found.has_value()) << p.x << "," << p.z;
    // Being beyond one side is enough, since a point beside a block still lies within its range on
    // the other axis.
    const bool outside = found->x < block.x0 || found->x > block.x1 || found->z < block.z0 || found->z > block.z1;
    EXPECT_TRUE(outside) << p.x << "," << p.z << " -> " << found->x << "," << found->z;
    EXPECT_TRUE(mesh->isOnMesh(*found));
    EXPECT_NEAR(found->y, 0.0f, 0.05f);
    // The road edge, not somewhere across the road.
    const float gap = std::max({block.x0 - found->x, found->x - block.x1, block.z0 - found->z, found->z - block.z1});
    // gap is the largest of four signed distances. For a point at (9.5, 20) they are 0.5, -20.5,
    // -10 and -10, so it is 0.5 m off the wall. The limit allows the agent's radius plus two
    // cells, because the mesh's edge follows the cells.
    EXPECT_LE(gap, settings.agentRadius + 2.0f * settings.cellSize) << p.x << "," << p.z;
  }
  EXPECT_FALSE(mesh->nearestPoint({20.0f, 0.0f, 20.0f}, {2.0f, 2.0f, 2.0f}).has_value())
      << "the middle of a block is far from every road";
}

TEST_F(NavMeshTest, PathsGoAroundBlocksNeverThroughThem) {
  struct Case {
    Vec3 from, to;
  };
  const Case cases[] = {
      {{5.0f, 0.0f, 20.0f}, {35.0f, 0.0f, 20.0f}},   // across the first block's width
      {{20.0f, 0.0f, 5.0f}, {20.0f, 0.0f, 65.0f}},   // across two blocks
      {{5.0f, 0.0f, 5.0f}, {65.0f, 0.0f, 65.0f}},    // diagonal through the crossing
      {{5.0f, 0.0f, 50.0f}, {50.0f, 0.0f, 35.0f}},   // around a corner
  };
  for (const Case& c : cases) {
    const std::vector<Vec3> path = mesh->findPath(c.from, c.to);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(glm::distance(path.front(), c.from), 0.1f);
    EXPECT_LT(glm::distance(path.back(), c.to), 0.1f);
    // No path can be shorter than the straight line; the small allowance is for rounding.
    EXPECT_GE(pathLength(path), glm::distance(c.from, c.to) - 1e-3f);
    // Each segment is tested against each block, since a path whose corners are all on the road
    // could still cut through a block between them.
    for (std::size_t i = 1; i < path.size(); ++i) {
      for (const NavMeshGeometry::Box& b : geometry.obstacles) {
        Rect r = footprint(b);
        // Corners keep about an agent's radius off the walls, so even the grown footprint holds.
        const float keep = settings.agentRadius - settings.cellSize;
        r = {r.x0 - keep, r.z0 - keep, r.x1 + keep, r.z1 + keep};
        EXPECT_FALSE(segmentEntersRect(path[i - 1], path[i], r))
            << "segment " << i << " (" << path[i - 1].x << "," << path[i - 1].z << ")-(" << path[i].x << ","
            << path[i].z << ") crosses the block at " << b.min.x << "," << b.min.z;
      }
    }
  }
}

TEST_F(NavMeshTest, PathEndsOffTheMeshGiveNothing) {
  // One end is good and the other inside a block, tried both ways round, so each end is checked by
  // itself.
  EXPECT_TRUE(mesh->findPath({20.0f, 0.0f, 20.0f}, {35.0f, 0.0f, 20.0f}).empty());
  EXPECT_TRUE(mesh->findPath({35.0f, 0.0f, 20.0f}, {20.0f, 0.0f, 20.0f}).empty());
}

TEST_F(NavMeshTest, RaycastStopsAtTheRoadsEdge) {
  const NavMeshRaycast across = mesh->raycast({5.0f, 0.0f, 20.0f}, {35.0f, 0.0f, 20.0f});
  ASSERT_TRUE(across.started);
  EXPECT_TRUE(across.blocked);
  // The wall stands at x = 10, and the ray stops short of it by about an agent's radius.
  EXPECT_LT(across.point.x, 10.0f);
  EXPECT_GT(across.point.x, 9.0f);

  const NavMeshRaycast along = mesh->raycast({5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 65.0f});
  EXPECT_TRUE(along.started);
  EXPECT_FALSE(along.blocked);

  // A ray from inside a block never starts, which is reported apart from one that starts and is
  // blocked.
  EXPECT_FALSE(mesh->raycast({20.0f, 0.0f, 20.0f}, {35.0f, 0.0f, 20.0f}).started);
}

TEST(NavMeshObstacles, ObstaclesOutOfAnAgentsWayDoNotBlock) {
  NavMeshGeometry g;
  g.groundMax = Vec3(30.0f, 0.0f, 30.0f);
  const NavMeshSettings s;  // climb 0.4, height 2
  struct Case {
    const char* what;
    NavMeshGeometry::Box box;
    bool blocks;
  };
  // The boxes cover the same square and differ in bottom and top. The kerb's 0.3 is under the
  // climb of 0.4, and the sign leaves 2.5 m for a height of 2, while the beam leaves only 1 m. The
  // last row is the wall with its corners swapped.
  const Case cases[] = {
      {"a kerb lower than a step", {{10.0f, 0.0f, 10.0f}, {20.0f, 0.3f, 20.0f}}, false},
      {"a sign above head height", {{10.0f, 2.5f, 10.0f}, {20.0f, 3.0f, 20.0f}}, false},
      {"a wall", {{10.0f, 0.0f, 10.0f}, {20.0f, 3.0f, 20.0f}}, true},
      {"a low beam", {{10.0f, 1.0f, 10.0f}, {20.0f, 3.0f, 20.0f}}, true},
      {"corners given the wrong way round", {{20.0f, 3.0f, 20.0f}, {10.0f, 0.0f, 10.0f}}, true},
  };
  for (const Case& c : cases) {
    // Replaces the previous row's box instead of adding to it, so each box is judged alone.
    g.obstacles = {c.box};
    const auto mesh = NavMesh::buildUncached(g, s);
    ASSERT_FALSE(mesh->empty()) << c.what;
    EXPECT_EQ(mesh->isOnMesh({15.0f, 0.0f, 15.0f}), !c.blocks) << c.what;
  }
}

TEST(NavMeshObstacles, UnreachableGoalGivesThePathToItsClosestReachablePoint) {
  NavMeshGeometry g;
  g.groundMax = Vec3(40.0f, 0.0f, 20.0f);
  // The wall runs from z = -1 to 21 on ground that ends at 0 and 20, leaving no gap at either end
  // to slip through.
  g.obstacles = {{{19.0f, 0.0f, -1.0f}, {21.0f, 5.0f, 21.0f}}};  // a wall across the whole ground
  const auto mesh = NavMesh::buildUncached(g, NavMeshSettings{});
  const std::vector<Vec3> path = mesh->findPath({5.0f, 0.0f, 10.0f}, {35.0f, 0.0f, 10.0f});
  ASSERT_FALSE(path.empty());
  // The path is not empty although the goal cannot be reached, so a caller has to compare its last
  // point with the goal. Here it ends just before the wall at x = 19.
  EXPECT_LT(path.back().x, 19.0f);
  EXPECT_GT(path.back().x, 17.5f);
}

TEST(NavMeshInput, BadInputGivesAnEmptyMeshAndALogLine) {
  Log::setEcho(false);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    NavMeshGeometry geometry;
    NavMeshSettings settings;
  };
  NavMeshGeometry ok;
  ok.groundMax = Vec3(20.0f, 0.0f, 20.0f);
  NavMeshGeometry flat = ok;
  flat.groundMax.z = 0.0f;
  NavMeshGeometry notANumber = ok;
  notANumber.groundMax.x = nan;
  NavMeshGeometry badBox = ok;
  // Comparisons with NaN are false, so a simple test for a minimum above a maximum would let this
  // box through.
  badBox.obstacles = {{{1.0f, 0.0f, 1.0f}, {nan, 3.0f, 2.0f}}};
  NavMeshGeometry covered = ok;
  // Reaches 5 m past the ground on each side, so the input is valid but nothing walkable is left.
  covered.obstacles = {{{-5.0f, 0.0f, -5.0f}, {25.0f, 10.0f, 25.0f}}};
  NavMeshGeometry huge = ok;
  huge.groundMax = Vec3(1.0e5f, 0.0f, 1.0e5f);
  NavMeshSettings zeroCell;
  zeroCell.cellSize = 0.0f;
  NavMeshSettings negativeRadius;
  negativeRadius.agentRadius = -1.0f;
  NavMeshSettings wide;
  // On ground 20 m wide no point is 11 m from both edges.
  wide.agentRadius = 11.0f;
  const Case cases[] = {
      {"ground with no depth", flat, {}},
      {"ground that is not a number", notANumber, {}},
      {"a box that is not a number", badBox, {}},
      {"every bit of ground covered", covered, {}},
      {"ground too large for the cells", huge, {}},
      {"no cell size", ok, zeroCell},
      {"a negative radius", ok, negativeRadius},
      {"an agent wider than the ground", ok, wide},
  };
  for (const Case& c : cases) {
    // A new book for each row, so the count of exactly one belongs to this build alone.
    const LogBook book;
    const auto mesh = NavMesh::build(c.geometry, c.settings);
    // Failure is an empty mesh, never a null pointer, which is what lets the queries below be
    // called at all.
    ASSERT_TRUE(mesh) << c.what;
    EXPECT_TRUE(mesh->empty()) << c.what;
    EXPECT_EQ(book.countContaining("navigation mesh: nothing built"), 1u) << c.what;
    // Queries on an empty mesh answer "nothing" rather than fail.
    EXPECT_FALSE(mesh->nearestPoint({1.0f, 0.0f, 1.0f}).has_value());
    EXPECT_FALSE(mesh->isOnMesh({1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(mesh->findPath({1.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 2.0f}).empty());
    EXPECT_FALSE(mesh->raycast({1.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 2.0f}).started);
  }
}

// The game's city spans several build tiles: paths must run across the seams.
TEST(NavMeshTiles, PathsCrossTileSeamsInTheFullCity) {
  // 4 blocks of 35 m and 5 roads of 12 m: 140 + 60 = 200 m.
  CityShape shape{4, 35.0f, 12.0f, 30.0f};  // 200 m square
  const NavMeshGeometry g = cityGeometry(shape);
  const auto mesh = NavMesh::buildUncached(g, NavMeshSettings{});
  ASSERT_FALSE(mesh->empty());
  // Straight roads run through every seam: their paths must stay straight.
  struct Case {
    Vec3 from, to;
  };
  // Both lie on the middle of a road: 6 is half a road's width, and 100 = 6 + 2 * 47 is the centre
  // road.
  const Case roads[] = {{{6.0f, 0.0f, 6.0f}, {194.0f, 0.0f, 6.0f}}, {{100.0f, 0.0f, 6.0f}, {100.0f, 0.0f, 194.0f}}};
  for (const Case& c : roads) {
    const std::vector<Vec3> path = mesh->findPath(c.from, c.to);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(glm::distance(path.back(), c.to), 0.1f);
    // Over 188 m only half a metre of detour is allowed, so a path that bends at the seams fails.
    EXPECT_LT(pathLength(path), glm::distance(c.from, c.to) + 0.5f);
  }
  const Vec3 from{6.0f, 0.0f, 6.0f};
  // Every road crossing is reachable from the corner.
  for (int i = 0; i <= shape.blocks; ++i) {
    for (int j = 0; j <= shape.blocks; ++j) {
      // Roads repeat every 47 m, a block of 35 plus a road of 12. There is one more road than
      // blocks, hence <= in the loops, and the last centre is 6 + 4 * 47 = 194.
      const Vec3 crossing{6.0f + i * 47.0f, 0.0f, 6.0f + j * 47.0f};
      const std::vector<Vec3> p = mesh->findPath(from, crossing);
      // For i = j = 0 the goal is the start itself, and even then a path must come back rather
      // than an empty list.
      ASSERT_FALSE(p.empty());
      EXPECT_LT(glm::distance(p.back(), crossing), 0.1f) << i << "," << j;
    }
  }
}

}  // namespace
}  // namespace cb
