/*
 * Checks ray casts and sphere overlaps against small scenes whose hit distances can be worked out
 * by hand. Most ray cases share one row of objects along +z and run through a table, while
 * separate tests cover moved, scaled, disabled and destroyed colliders. Several queries run before
 * any physics step, so they also check that a query sees the current state of the scene. The last
 * test keeps its results past the wall's removal and expects the references in them to read empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace cb::test {
namespace {

// Along +z from the origin: a trigger zone, then a wall, then a ball behind it; the ground
// plane lies at y = -1.
class RaycastTest : public PhysicsTest {
 protected:
  // With half sizes taken off, a ray from the origin along +z meets the zone at 1.5, the wall at
  // 4.5 and the ball at 7.5. It runs level, 1 m above the ground plane, and so never meets the
  // ground.
  void SetUp() override {
    physics.addGroundPlane(-1.0f);
    box(object("Zone", Vec3(0.0f, 0.0f, 2.0f)), Vec3(1.0f), true);
    box(object("Wall", Vec3(0.0f, 0.0f, 5.0f)), Vec3(1.0f));
    sphere(object("Ball", Vec3(0.0f, 0.0f, 8.0f)), 0.5f);
  }
};

struct Ray {
  // Becomes part of the test's name, so it must be unique in the table and use only characters
  // GoogleTest accepts there.
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool hitTriggers;
  const char* hit;  // nullptr: nothing; "": the ground plane
  // Measured in metres from the origin, whatever the length of direction. Neither this nor normal
  // is read when hit is nullptr.
  float distance;
  Vec3 normal;
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<Ray> {};

TEST_P(RaycastCaseTest, ReportsTheFirstHit) {
  const Ray& ray = GetParam();
  const auto hit = physics.raycast(ray.origin, ray.direction, ray.maxDistance, ray.hitTriggers);
  if (!ray.hit) {
    EXPECT_FALSE(hit.has_value()) << "hit " << (hit && hit->collider ? hit->collider->gameObject().name() : "ground");
    return;
  }
  ASSERT_TRUE(hit.has_value());
  // A ground hit has no collider and turns into an empty string here, which matches the "" in the
  // table.
  EXPECT_EQ(hit->collider ? hit->collider->gameObject().name() : std::string(), ray.hit);
  EXPECT_NEAR(hit->distance, ray.distance, 1e-3f);
  // The zero-direction case has returned by now, so normalize() is not given a vector without
  // length.
  const Vec3 expectedPoint = ray.origin + glm::normalize(ray.direction) * ray.distance;
  EXPECT_NEAR(glm::length(hit->point - expectedPoint), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->normal - ray.normal), 0.0f, 1e-3f);
}

// The first is the usual ray direction; the second is also the outward normal of the faces such a
// ray meets.
const Vec3 kAhead(0.0f, 0.0f, 1.0f);
const Vec3 kBack(0.0f, 0.0f, -1.0f);

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCaseTest,
    ::testing::Values(Ray{"PassesThroughTriggers", Vec3(0.0f), kAhead, 100.0f, false, "Wall", 4.5f, kBack},
                      Ray{"HitsTriggersWhenAsked", Vec3(0.0f), kAhead, 100.0f, true, "Zone", 1.5f, kBack},
                      Ray{"DirectionNeedNotBeUnit", Vec3(0.0f), kAhead * 7.0f, 100.0f, false, "Wall", 4.5f, kBack},
                      Ray{"StopsAtMaxDistance", Vec3(0.0f), kAhead, 4.4f, false, nullptr, 0.0f, Vec3(0.0f)},
                      Ray{"FromBehindTheWall", Vec3(0.0f, 0.0f, 6.0f), kAhead, 100.0f, false, "Ball", 1.5f, kBack},
                      Ray{"PointingAway", Vec3(0.0f), kBack, 100.0f, false, nullptr, 0.0f, Vec3(0.0f)},
                      Ray{"GroundHasNoCollider", Vec3(0.0f, 3.0f, -3.0f), Vec3(0.0f, -1.0f, 0.0f), 100.0f, false, "", 4.0f,
                          Vec3(0.0f, 1.0f, 0.0f)},
                      Ray{"ZeroDirection", Vec3(0.0f), Vec3(0.0f), 100.0f, false, nullptr, 0.0f, Vec3(0.0f)},
                      Ray{"NoDistance", Vec3(0.0f), kAhead, 0.0f, false, nullptr, 0.0f, Vec3(0.0f)}),
    [](const ::testing::TestParamInfo<Ray>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, SeesCollidersWhereTheirTransformsAreBeforeAnyStep) {
  GameObject& crate = object("Crate", Vec3(0.0f));
  box(crate, Vec3(1.0f));
  crate.transform().localPosition = Vec3(0.0f, 0.0f, 3.0f);  // moved after it joined
  // No syncTransforms() call comes first, yet the crate must be found at its new place: 3 minus
  // half its width is 2.5, nearer than the wall at 4.5.
  const auto hit = physics.raycast(Vec3(0.0f), kAhead, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Crate");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);

  // Later in the same frame the crate moves again: seen once the script asks for it.
  crate.transform().localPosition = Vec3(0.0f, 0.0f, 1.0f);
  physics.syncTransforms();
  const auto again = physics.raycast(Vec3(0.0f), kAhead, 100.0f);
  ASSERT_TRUE(again.has_value());
  EXPECT_NEAR(again->distance, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersScaleAndOffsetWithTheirObjects) {
  GameObject& parent = object("Parent", Vec3(0.0f, 0.0f, 10.0f));
  parent.transform().localScale = Vec3(2.0f);
  GameObject& child = world().createObject("Child", parent.ref());
  // The parent's scale of 2 doubles both offset and size: the centre lands at 10 - 2 = 8 and the
  // half width becomes 1, so the near face is at 7.
  box(child, Vec3(1.0f)).center = Vec3(0.0f, 0.0f, -1.0f);  // two metres nearer, two metres wide
  const auto hit = physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

TEST_F(RaycastTest, PassesThroughSwitchedOffAndDyingColliders) {
  world().findByName("Wall").get()->getComponent<BoxCollider>()->setEnabled(false);
  // No step follows, so the ball must drop out of queries as soon as it is marked for destruction.
  // With the wall off as well, only the zone is left on the ray, and triggers are not asked for.
  world().destroy(world().findByName("Ball"));
  const auto hit = physics.raycast(Vec3(0.0f), kAhead, 100.0f);
  EXPECT_FALSE(hit.has_value());
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersInJoiningOrder) {
  box(object("Zone", Vec3(0.0f)), Vec3(1.0f), true);
  GameObject& near = object("Near", Vec3(2.4f, 0.0f, 0.0f));
  box(near, Vec3(1.0f));  // its face is 1.9 away
  sphere(object("Close", Vec3(0.0f, 0.0f, -1.0f)), 0.5f);
  sphere(object("Out", Vec3(0.0f, 0.0f, 2.6f)), 0.5f);  // 0.1 beyond the reach
  auto names = [](const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> out;
    for (const Ref<Collider>& c : found) out.push_back(c ? c->gameObject().name() : "?");
    return out;
  };
  // Near comes first because it joined first, although Close is nearer, with its surface 0.5 away
  // against 1.9.
  EXPECT_EQ(names(physics.overlapSphere(Vec3(0.0f), 2.0f)), (std::vector<std::string>{"Near", "Close"}));
  EXPECT_EQ(names(physics.overlapSphere(Vec3(0.0f), 2.0f, true)), (std::vector<std::string>{"Zone", "Near", "Close"}));
  EXPECT_TRUE(physics.overlapSphere(Vec3(0.0f), 0.0f).empty());
}

TEST_F(RaycastTest, HitsKeptPastTheirCollidersReadEmpty) {
  const auto hit = physics.raycast(Vec3(0.0f), kAhead, 100.0f);
  // Reaches from z = 4 to 6, so it touches the wall but neither the zone nor the ball. It also
  // just touches the ground plane at y = -1, which has no collider to report.
  const auto found = physics.overlapSphere(Vec3(0.0f, 0.0f, 5.0f), 1.0f);
  ASSERT_TRUE(hit.has_value());
  ASSERT_TRUE(hit->collider);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0] == hit->collider);
  world().destroy(world().findByName("Wall"));
  step();
  EXPECT_FALSE(hit->collider);
  EXPECT_EQ(hit->collider.get(), nullptr);
  EXPECT_FALSE(found[0]);
}

}  // namespace
}  // namespace cb::test
