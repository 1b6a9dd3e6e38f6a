/*
 * Drives traffic cars round lists of waypoints and checks when they move on to the next one, start
 * over, pause and turn into wrecks. A route is an object whose children are the waypoints; a car
 * measures its distance to the current one, advances once it is close enough, and steers by a
 * reference point placed on the waypoint. Whether destinations are handed out at all depends on a
 * flag in the game state that the cars share. One test builds a street mesh and another loads
 * level 1; the others call for neither and step a few frames with objects placed by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "game/combat/navmesh_movement_traffic.h"
#include "game/combat/weapon_damage.h"
#include "game/gameplay/level_data.h"
#include "tests/engine/navigation/city_fixture.h"
#include "tests/game/game_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

class Traffic : public GameTest {
 protected:
  // The waypoints are driven in the order they are created here, as children of the route object.
  ObjectRef route(const std::vector<Vec3>& points) {
    GameObject& r = world().createObject("Route");
    for (const Vec3& p : points) world().createObject("Waypoint", r.ref()).transform().setPosition(p);
    return r.ref();
  }
  // The route is assigned after the component has been added, so it takes effect only if the
  // component reads it later; the tests run a frame before they look at the result. An empty route
  // is allowed. The returned reference ends with the car.
  NavMeshMovementTraffic& car(Vec3 at, ObjectRef movingPoints, float speed = 10.0f) {
    GameObject& c = world().createObject("Car");
    c.setTag("Car");
    c.transform().setPosition(at);
    auto& agent = c.addComponent<NavMeshAgent>();
    agent.speed = speed;
    agent.acceleration = 30.0f;
    agent.angularSpeed = 720.0f;
    auto& t = c.addComponent<NavMeshMovementTraffic>();
    t.MovingPoints = movingPoints;
    return t;
  }
  void streets() { NavigationWorld::of(engine).setMesh(NavMesh::build(cityGeometry(CityShape{}), NavMeshSettings{})); }
  // Dereferences agentDestination unchecked, so run at least one frame after making the car.
  Vec3 referencePoint(const NavMeshMovementTraffic& t) { return t.agentDestination->transform().position(); }
};

TEST_F(Traffic, ThreeWaypointsAreDrivenInALoop) {
  streets();  // roads along x and z = 5, 35 and 65
  NavMeshMovementTraffic& t = car({5.0f, 0.0f, 5.0f}, route({{35.0f, 0.0f, 5.0f}, {35.0f, 0.0f, 35.0f}, {5.0f, 0.0f, 35.0f}}));
  // Starts with 0, the first index, and then records changes only. The loop stops at eight
  // entries, or after 2400 frames if the car gets stuck.
  std::vector<int> visited{0};
  for (int i = 0; i < 60 * 40 && visited.size() < 8; ++i) {
    frames(1);
    if (t.pointCount != visited.back()) visited.push_back(t.pointCount);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(Traffic, AWaypointCountsAsReachedJustInsideTheSwitchDistance) {
  struct Case {
    float distance;
    int pointAfter;
  };
  for (const Case& c : {Case{4.99f, 1}, Case{5.01f, 0}, Case{0.0f, 1}, Case{30.0f, 0}}) {
    SCOPED_TRACE(testing::Message() << "at " << c.distance << " m");
    // The second waypoint lies 50 m from the first, so a car that switches cannot reach it in the
    // same test and the index moves by one at most.
    NavMeshMovementTraffic& t = car({0.0f, 0.0f, 0.0f}, route({{50.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 50.0f}}));
    frames(1);
    t.transform().setPosition({50.0f - c.distance, 0.0f, 0.0f});
    frames(1);
    EXPECT_EQ(t.pointCount, c.pointAfter);
    // The distance is the one measured before the switch. In the 4.99 case the index is already 1,
    // yet the value is still 4.99 and not the roughly 50 m to the new waypoint.
    EXPECT_NEAR(t.distance, c.distance, 1e-3f);
    // Each case makes its own car, and the old one is removed before the next.
    world().destroy(t.object());
  }
}

TEST_F(Traffic, TheLastWaypointLeadsBackToTheFirst) {
  NavMeshMovementTraffic& t = car({0.0f, 0.0f, 0.0f}, route({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}}));
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    frames(1);
    seen.push_back(t.pointCount);
  }
  // Every waypoint is within reach, so each frame moves on by one.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(Traffic, TheReferencePointIsACarriedChildSteeringOneFrameBehind) {
  NavMeshMovementTraffic& t = car({10.0f, 0.0f, 0.0f}, route({{40.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 40.0f}}));
  frames(1);
  ASSERT_TRUE(t.agentDestination);
  EXPECT_EQ(t.agentDestination->name(), "ReferenceMovingPoint");
  EXPECT_EQ(t.agentDestination->transform().parent(), t.object());
  // As a child the point is carried along with the car, so its world position stays on the
  // waypoint only while it is put back there.
  EXPECT_EQ(referencePoint(t), Vec3(40.0f, 0.0f, 0.0f));
}

TEST_F(Traffic, OneCarsPauseStopsEveryCarsDestinationsAndAResumeRestartsThem) {
  NavMeshMovementTraffic& a = car({0.0f, 0.0f, 0.0f}, route({{30.0f, 0.0f, 0.0f}}));
  NavMeshMovementTraffic& b = car({0.0f, 0.0f, 10.0f}, route({{30.0f, 0.0f, 10.0f}, {30.0f, 0.0f, 40.0f}}));
  frames(1);
  a.PauseMovement();
  EXPECT_FALSE(gameState(engine).trafficCanMove);
  EXPECT_TRUE(a.agent->isStopped());
  // The pause stops the agent of the car it was called on. The other car is held through the
  // shared flag alone: its agent is not stopped, but it gets no new destination.
  EXPECT_FALSE(b.agent->isStopped());
  // Moving the waypoint makes a handover visible: the reference point stays at x = 30 during the
  // pause and goes to 25 after the resume. Both are more than 5 m from the car, so the index does
  // not change meanwhile.
  b.targertArray[0]->transform().setPosition({25.0f, 0.0f, 10.0f});
  frames(3);
  EXPECT_EQ(referencePoint(b), Vec3(30.0f, 0.0f, 10.0f));  // not handed the moved waypoint
  a.ResumeMovement();
  frames(1);
  EXPECT_EQ(referencePoint(b), Vec3(25.0f, 0.0f, 10.0f));
}

TEST_F(Traffic, ACarWithoutARouteOnlyDrivesToItsReferencePoint) {
  NavMeshMovementTraffic& t = car({3.0f, 0.0f, 3.0f}, ObjectRef());
  frames(5);
  EXPECT_TRUE(t.targertArray.empty());
  // With no waypoints to choose from, the index must stay put instead of running past an empty
  // array.
  EXPECT_EQ(t.pointCount, 0);
  EXPECT_FALSE(t.destination);
}

TEST_F(Traffic, ABlowWrecksTheCarLeavingOneWreckInItsPlace) {
  GameObject& wreckTemplate = world().createTemplate("CarWreck");
  wreckTemplate.setTag("Wreck");
  NavMeshMovementTraffic& t = car({12.0f, 0.0f, -4.0f}, ObjectRef());
  t.wreck = wreckTemplate.ref();
  const Quat facing = quatFromEulerDegrees({0.0f, 35.0f, 0.0f});
  t.transform().setRotation(facing);
  // The component goes with the car, so the test keeps an ObjectRef, which turns false once the
  // car is destroyed.
  ObjectRef carRef = t.object();

  GameObject& fist = world().createObject("Fist");
  auto& blow = fist.addComponent<WeaponDamage>();
  auto& boom = fist.addComponent<AudioSource>();
  boom.clip = "explosion";
  blow.CarExplosion = &boom;
  blow.strike(*carRef.get());
  // The car must still exist here, because its removal waits for the frame below. That makes a
  // second hit possible, and it must add neither a wreck nor another explosion sound.
  blow.strike(*carRef.get());  // the other fist in the same step
  frames(1);
  EXPECT_FALSE(carRef);
  const std::vector<ObjectRef> wrecks = world().findAllWithTag("Wreck");
  // The template carries the same tag but is not found by the search, so the one hit is the copy.
  ASSERT_EQ(wrecks.size(), 1u);
  EXPECT_EQ(wrecks[0]->transform().position(), Vec3(12.0f, 0.0f, -4.0f));
  EXPECT_NEAR(glm::dot(wrecks[0]->transform().rotation(), facing), 1.0f, 1e-5f);
  EXPECT_EQ(boom.playCount(), 1);
}

// The level's own traffic: ten cars that keep to the roads and get round their loops.
TEST_F(Traffic, TheCitysCarsDriveTheirLoopsOnTheRoads) {
  playLevel(1);
  const CityLayout city = loadCityLayout(Resources::of(engine));
  // Plain pointers, held through the whole run, so the cars must not be destroyed while the loop
  // below is going.
  std::vector<NavMeshMovementTraffic*> cars = world().findComponents<NavMeshMovementTraffic>();
  ASSERT_EQ(cars.size(), 10u);
  std::vector<Vec3> start;
  for (auto* c : cars) start.push_back(c->transform().position());
  std::vector<int> advances(cars.size(), 0);
  std::vector<int> last(cars.size(), 0);
  for (int i = 0; i < 60 * 30; ++i) {
    frames(1);
    for (std::size_t k = 0; k < cars.size(); ++k) {
      // Any change of index counts as an advance, the wrap from the last waypoint to 0 included.
      if (cars[k]->pointCount != last[k]) ++advances[k];
      last[k] = cars[k]->pointCount;
      // Checked for each car after each of the 1800 frames; the ASSERT ends the test at the first
      // car off the road.
      ASSERT_TRUE(city.isOnRoad(cars[k]->transform().position())) << "car " << k << " left the road";
    }
  }
  for (std::size_t k = 0; k < cars.size(); ++k) {
    SCOPED_TRACE("car " + std::to_string(k));
    EXPECT_GE(advances[k], 3);
    EXPECT_TRUE(cars[k]->gameObject().compareTag("Car"));
    EXPECT_TRUE(cars[k]->wreck);
  }
}

}  // namespace
}  // namespace cb::test
