/*
 * Walks agents over a small city of blocks by running a real engine in fixed frames, then checks
 * where they stand, how fast they go and what they still aim for. The fixture builds a mesh and
 * gives it to the engine's NavigationWorld before spawn adds agents, because an agent added
 * without a mesh waits unplaced until one arrives. Tests set a destination, advance frames, and
 * read the result from the agent and its transform. The navigation world's agent counts show who
 * currently takes part in the crowd. The closing test runs two engines in turn to show that
 * nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/prefs/memory_preference_store.h"
#include "tests/engine/navigation/city_fixture.h"

namespace cb {
namespace {

// A fixed step keeps runs repeatable and turns seconds into frame limits: 20 * 60 frames are 20
// seconds.
constexpr double kFrame = 1.0 / 60.0;

// Height is left out, so a walker standing slightly above or below the point it was sent to still
// counts as being there.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Roads run along x and z = 5, 35 and 65; blocks fill [10, 30] and [40, 60].
class NavMeshAgentTest : public ::testing::Test {
 protected:
  NavMeshAgentTest() : engine(std::make_unique<MemoryPreferenceStore>(), 1234) {
    Log::setEcho(false);
    // build hands back a remembered mesh for equal geometry and settings, so tests can share one.
    // It is const, so none of them can change it for the others.
    mesh = NavMesh::build(test::cityGeometry(test::CityShape{}), NavMeshSettings{});
    nav().setMesh(mesh);
  }

  NavigationWorld& nav() { return NavigationWorld::of(engine); }

  // The position is set before the component is added, because the agent is put on the mesh where
  // its object stands at that moment. The speed comes after, so it has to take effect on an agent
  // already placed.
  NavMeshAgent& spawn(Vec3 at, float speed = 5.0f) {
    GameObject& o = engine.world().createObject("Walker");
    o.transform().setPosition(at);
    auto& agent = o.addComponent<NavMeshAgent>();
    agent.speed = speed;
    return agent;
  }

  // Frames until `done` holds; -1 if it never did within `limit`.
  int runUntil(const std::function<bool()>& done, int limit) {
    // The condition is asked before each frame, so one that already holds gives 0. It is asked
    // once more after the loop, so success on the very last frame gives `limit` rather than -1.
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      engine.frame(kFrame);
    }
    return done() ? limit : -1;
  }

  // A pending path is ruled out first, because the remaining distance says little until the path
  // is known. The speed test keeps an agent that is still gliding past its stopping point from
  // counting as arrived.
  static bool arrived(const NavMeshAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance + 0.1f && glm::length(a.velocity()) < 0.05f;
  }

  Engine engine;
  // Kept so that tests can question the mesh directly, or take it away from the navigation world
  // and give it back.
  std::shared_ptr<const NavMesh> mesh;
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationWithinStoppingDistance) {
  struct Case {
    Vec3 from, to;
    float stoppingDistance;
  };
  const Case cases[] = {
      {{5.0f, 0.0f, 5.0f}, {65.0f, 0.0f, 5.0f}, 0.0f},    // straight down a road
      {{5.0f, 0.0f, 5.0f}, {65.0f, 0.0f, 65.0f}, 1.5f},   // across the city
      {{5.0f, 0.0f, 20.0f}, {35.0f, 0.0f, 20.0f}, 3.0f},  // round a block
  };
  for (const Case& c : cases) {
    NavMeshAgent& agent = spawn(c.from);
    agent.stoppingDistance = c.stoppingDistance;
    ASSERT_TRUE(agent.SetDestination(c.to));
    EXPECT_LT(flatDistance(agent.destination(), c.to), 0.01f);
    // A path's length at 5 m/s, with slack for turning and slowing down.
    const float length = flatDistance(c.from, c.to) * 1.5f;
    // The first case is 60 m apart: 60 * 1.5 = 90 m, 18 s at 5 m/s, 21 s with the slack, about
    // 1260 frames. The factor 1.5 also covers the diagonal case, where keeping to the roads takes
    // up to 120 m against 85 m in a straight line.
    const int bound = static_cast<int>((length / agent.speed + 3.0f) / kFrame);
    // The request is answered over a frame, so hasPath is asked only after one has run.
    engine.frame(kFrame);
    EXPECT_TRUE(agent.hasPath());
    const int frames = runUntil([&] { return arrived(agent); }, bound);
    EXPECT_GE(frames, 0) << "still " << agent.remainingDistance() << " m to go";
    const Vec3 at = agent.transform().position();
    EXPECT_LE(flatDistance(at, c.to), c.stoppingDistance + 0.1f);
    // Nor nearer: a fighter that walks on into whoever it stops for is the fault this catches.
    EXPECT_GE(flatDistance(at, c.to), c.stoppingDistance - 0.15f);
    EXPECT_TRUE(mesh->isOnMesh(at));
    // The walker is removed, and a frame run to let that take effect, so the next case has the
    // roads to itself.
    engine.world().destroy(agent.object());
    engine.frame(kFrame);
  }
}

// A chaser hands its agent the quarry's place every frame: each fresh request must brake
// like the path it replaces, or the chaser walks on into whoever it chases.
TEST_F(NavMeshAgentTest, ADestinationAskedForEveryFrameStillStopsAtTheStoppingDistance) {
  const Vec3 quarry(35.0f, 0.0f, 5.0f);
  NavMeshAgent& agent = spawn({20.0f, 0.0f, 5.0f}, 3.2f);
  agent.stoppingDistance = 1.05f;
  // The walk is 15 m at 3.2 m/s, under 5 seconds, so for about half of these 10 seconds the agent
  // stands at its stopping distance while requests keep coming. That is when creeping forward
  // would show.
  for (int i = 0; i < 10 * 60; ++i) {
    agent.SetDestination(quarry);
    engine.frame(kFrame);
  }
  const float gap = flatDistance(agent.transform().position(), quarry);
  EXPECT_GE(gap, 0.9f) << "walked into its destination";
  EXPECT_LE(gap, 1.2f) << "stopped short";
}

TEST_F(NavMeshAgentTest, TurnsToFaceWhereItWalks) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));  // due +x
  // Reaching 5 m/s at 8 m/s^2 takes about 0.6 s, which leaves over a second at full speed to
  // finish turning.
  engine.runSeconds(2.0, kFrame);
  const Vec3 forward = agent.transform().forward();
  // forward has length 1, so 0.95 along x means within about 18 degrees of the way it walks; y
  // near zero means it turns without tilting.
  EXPECT_GT(forward.x, 0.95f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  EXPECT_GT(agent.velocity().x, 4.0f);
}

TEST_F(NavMeshAgentTest, StopHaltsItAndResumeCarriesOn) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(2.0, kFrame);
  agent.Stop();
  EXPECT_TRUE(agent.isStopped());
  const Vec3 stoppedAt = agent.transform().position();
  // Braking from 5 m/s at 8 m/s^2 takes about 0.6 s, so after this second the agent should be at
  // rest and `settled` is its final place.
  engine.runSeconds(1.0, kFrame);
  const Vec3 settled = agent.transform().position();
  // It slows at its acceleration: v^2 / 2a is about 1.6 m at 5 m/s and 8 m/s^2.
  EXPECT_LT(flatDistance(stoppedAt, settled), 2.0f);
  engine.runSeconds(1.0, kFrame);
  EXPECT_LT(flatDistance(settled, agent.transform().position()), 0.01f) << "a stopped agent stays put";
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  EXPECT_LT(flatDistance(agent.destination(), {65.0f, 0.0f, 5.0f}), 0.01f) << "the destination is kept";

  agent.Resume();
  EXPECT_FALSE(agent.isStopped());
  // About 50 m are left, some 10 seconds of walking, so 20 seconds is ample.
  EXPECT_GE(runUntil([&] { return arrived(agent); }, 20 * 60), 0);
  EXPECT_LT(flatDistance(agent.transform().position(), {65.0f, 0.0f, 5.0f}), 0.1f);
}

// Impelled, an agent leaves its path for the velocity given: it stands at once for zero,
// moves over the mesh (never through a block) without turning for any other, and once let
// go it stands and then carries on to the destination it kept.
TEST_F(NavMeshAgentTest, AnImpelledAgentMovesAsToldOverTheMeshAndThenCarriesOn) {
  NavMeshAgent& agent = spawn({12.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(1.0, kFrame);
  // The push below only meets a wall if x lies within the block's [10, 30]; still at the crossing,
  // the agent would slide up the side road instead.
  ASSERT_GT(agent.transform().position().x, 14.0f) << "beside the block, clear of the crossing";
  // A zero velocity is an order to stand still, not the end of the impulse; only endImpel gives
  // the agent back to its path.
  agent.impel(Vec3(0.0f));
  // One frame lets the order take effect before the place to hold is measured.
  engine.frame(kFrame);
  const Vec3 held = agent.transform().position();
  engine.runSeconds(0.5, kFrame);
  EXPECT_LT(flatDistance(held, agent.transform().position()), 0.001f) << "held where it stood";

  // Towards the block that fills [10, 30] in z: the mesh's edge stops it short of it.
  const Quat facing = agent.transform().rotation();
  agent.impel(Vec3(0.0f, 0.0f, 4.0f));
  engine.runSeconds(0.5, kFrame);
  // 4 m/s for half a second is 2 m, so the push acts at full speed at once, with no run-up.
  EXPECT_NEAR(agent.transform().position().z - held.z, 2.0f, 0.15f);
  EXPECT_EQ(agent.transform().rotation(), facing) << "a push does not turn it";
  // Three more seconds at 4 m/s would carry it another 12 m, to about z = 19 and deep into the
  // block, if the mesh's edge did not hold it.
  engine.runSeconds(3.0, kFrame);
  EXPECT_LT(agent.transform().position().z, 10.0f) << "never into the block";

  agent.endImpel();
  engine.frame(kFrame);
  // One frame at 8 m/s^2 gives about 0.13 m/s, so 0.25 passes a fresh start but not a remnant of
  // the 4 m/s push.
  EXPECT_LT(glm::length(agent.velocity()), 0.25f) << "it sets off again from a standstill";
  EXPECT_LT(flatDistance(agent.destination(), {65.0f, 0.0f, 5.0f}), 0.01f);
  EXPECT_GE(runUntil([&] { return arrived(agent); }, 30 * 60), 0);
}

TEST_F(NavMeshAgentTest, ADestinationSetWhileStoppedWaitsForResume) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  agent.Stop();
  // The request is accepted while stopped; it is stored, and no step is taken until Resume.
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(1.0, kFrame);
  EXPECT_LT(flatDistance(agent.transform().position(), {5.0f, 0.0f, 5.0f}), 0.01f);
  agent.Resume();
  engine.runSeconds(1.0, kFrame);
  // From rest, one second of walking covers about 3.4 m, so the agent should be near x = 8.4.
  EXPECT_GT(agent.transform().position().x, 7.0f);
}

TEST_F(NavMeshAgentTest, AThousandfoldSlowerClockAllButFreezesIt) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.time().setTimeScale(0.001);
  const Vec3 before = agent.transform().position();
  // 120 frames are 2 s of real time but 0.002 s of scaled time, and even at full speed that is 5 *
  // 0.002 = 0.01 m.
  engine.runFrames(120, kFrame);
  EXPECT_LT(flatDistance(before, agent.transform().position()), 0.01f);
  engine.time().setTimeScale(1.0);
  // Back at normal speed the walk goes on without a new request, so the tiny steps have not lost
  // the path.
  engine.runSeconds(1.0, kFrame);
  EXPECT_GT(flatDistance(before, agent.transform().position()), 1.0f);
}

TEST_F(NavMeshAgentTest, DestroyingOneAgentMidMoveLeavesTheOthersMoving) {
  // Refs rather than plain pointers, because one of these agents is destroyed below and its Ref
  // must then read as empty.
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < 3; ++i) {
    NavMeshAgent& a = spawn({5.0f, 0.0f, 5.0f + 3.0f * i});
    ASSERT_TRUE(a.SetDestination({65.0f, 0.0f, 5.0f + 3.0f * i}));
    agents.emplace_back(&a);
  }
  engine.runSeconds(1.0, kFrame);
  engine.world().destroy(agents[1]->object());
  engine.frame(kFrame);
  EXPECT_FALSE(agents[1]);
  // The destroyed agent has left both counts: those registered and those with a place on the mesh.
  EXPECT_EQ(nav().agentCount(), 2u);
  EXPECT_EQ(nav().placedAgentCount(), 2u);

  // A newcomer takes the freed place without disturbing anyone.
  NavMeshAgent& late = spawn({5.0f, 0.0f, 65.0f});
  ASSERT_TRUE(late.SetDestination({65.0f, 0.0f, 65.0f}));
  agents.emplace_back(&late);

  // Index 1 is skipped because its agent is gone and its Ref must not be followed.
  const int frames = runUntil([&] { return arrived(*agents[0].get()) && arrived(*agents[2].get()) && arrived(*agents[3].get()); }, 30 * 60);
  EXPECT_GE(frames, 0);
  EXPECT_GT(agents[0]->transform().position().x, 64.0f);
  EXPECT_GT(agents[2]->transform().position().x, 64.0f);
  EXPECT_GT(agents[3]->transform().position().x, 64.0f);
}

TEST_F(NavMeshAgentTest, DisabledOrHiddenAgentsLeaveTheCrowdAndComeBack) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  EXPECT_EQ(nav().placedAgentCount(), 1u);
  agent.setEnabled(false);
  // Disabling takes the agent out at once, with no frame in between; enabling it below puts it
  // back just as promptly.
  EXPECT_EQ(nav().agentCount(), 0u);
  EXPECT_FALSE(agent.SetDestination({65.0f, 0.0f, 5.0f})) << "a disabled agent does not walk";
  agent.setEnabled(true);
  EXPECT_EQ(nav().placedAgentCount(), 1u);

  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(1.0, kFrame);
  agent.gameObject().setActive(false);
  EXPECT_EQ(nav().agentCount(), 0u);
  const Vec3 hiddenAt = agent.transform().position();
  engine.runSeconds(1.0, kFrame);
  // Exact equality is meant here: nothing may write to a hidden agent's transform.
  EXPECT_EQ(agent.transform().position(), hiddenAt);
  agent.gameObject().setActive(true);
  EXPECT_EQ(nav().placedAgentCount(), 1u);
  engine.runSeconds(1.0, kFrame);
  EXPECT_GT(agent.transform().position().x, hiddenAt.x + 1.0f) << "it sets off again for the same destination";
}

TEST_F(NavMeshAgentTest, DestinationsAndAgentsOffTheMeshAreRefused) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  EXPECT_FALSE(agent.SetDestination({20.0f, 0.0f, 20.0f})) << "the middle of a block";
  EXPECT_FALSE(agent.SetDestination({200.0f, 0.0f, 5.0f})) << "outside the city";
  EXPECT_FALSE(agent.hasPath());
  // With no path the distance reads zero, so a caller has to look at hasPath before taking zero
  // for arrival.
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  // Close to a wall is close enough: the point moves onto the road.
  ASSERT_TRUE(agent.SetDestination({10.5f, 0.0f, 20.0f}));
  // The point asked for lies half a metre inside the block whose wall is at x = 10; destination()
  // reports the corrected point, not the one given.
  EXPECT_LT(agent.destination().x, 10.0f);

  // Counted beforehand, because the refusals above may have logged too and only the line for the
  // lost agent is wanted.
  const std::size_t before = engine.log().countContaining("too far from the navigation mesh");
  // A second engine is alive when the warning is written, to show that the line goes to the log of
  // the agent's own engine.
  Engine bystander(std::make_unique<MemoryPreferenceStore>(), 1);
  NavMeshAgent& lost = spawn({20.0f, 0.0f, 20.0f});
  EXPECT_FALSE(lost.isOnNavMesh());
  EXPECT_EQ(engine.log().countContaining("too far from the navigation mesh") - before, 1u);
  EXPECT_EQ(bystander.log().countContaining("navigation"), 0u) << "another engine's book heard it";
  // This destination is a good one on a crossing; it is refused because the agent itself has no
  // place on the mesh. Warp gives it one, and the same request then succeeds.
  EXPECT_FALSE(lost.SetDestination({35.0f, 0.0f, 35.0f}));
  ASSERT_TRUE(lost.Warp({35.0f, 0.0f, 20.0f}));
  EXPECT_TRUE(lost.isOnNavMesh());
  EXPECT_TRUE(lost.SetDestination({35.0f, 0.0f, 35.0f}));
}

TEST_F(NavMeshAgentTest, AgentsWaitingForAMeshArePlacedWhenItArrives) {
  nav().setMesh(nullptr);
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runFrames(10, kFrame);
  nav().setMesh(mesh);
  // No frame has run since setMesh, so the waiting agent is placed within that call. The
  // destination refused earlier is asked for again below.
  EXPECT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(1.0, kFrame);
  EXPECT_GT(agent.transform().position().x, 7.0f);
}

TEST_F(NavMeshAgentTest, AMovingAgentKeepsItsDestinationAcrossAMeshChange) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(1.0, kFrame);
  NavMeshSettings finer;
  finer.cellSize = 0.25f;
  // Other settings give another mesh, so any path worked out on the old one is void. The
  // destination is not set again, so the agent must find its way from the one it kept.
  nav().setMesh(NavMesh::build(test::cityGeometry(test::CityShape{}), finer));
  EXPECT_GE(runUntil([&] { return arrived(agent); }, 30 * 60), 0);
  EXPECT_GT(agent.transform().position().x, 64.0f);
}

TEST_F(NavMeshAgentTest, TheCrowdGrowsPastItsFirstSize) {
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < 100; ++i) {
    // Ten columns by ten rows, 0.9 m apart: i = 99 gives column 9 and row 9, at (9.1, 9.1), still
    // on the corner crossing. With a radius of 0.3 the agents do not overlap.
    NavMeshAgent& a = spawn({1.0f + (i % 10) * 0.9f, 0.0f, 1.0f + (i / 10) * 0.9f});
    a.radius = 0.3f;
    agents.emplace_back(&a);
  }
  EXPECT_EQ(nav().placedAgentCount(), 100u);
  // Capacity follows the number of agents; a crowd of fixed size would leave the later ones
  // unplaced and standing still.
  EXPECT_GE(nav().crowdCapacity(), 100u);
  for (auto& a : agents) ASSERT_TRUE(a->SetDestination({35.0f, 0.0f, 65.0f}));
  const Vec3 start = agents[99]->transform().position();
  engine.runSeconds(2.0, kFrame);
  EXPECT_GT(flatDistance(start, agents[99]->transform().position()), 2.0f) << "the last to join moves too";
}

TEST_F(NavMeshAgentTest, CopiesOfATemplateWalkOnTheirOwn) {
  GameObject& tmpl = engine.world().createTemplate("Enemy");
  auto& proto = tmpl.addComponent<NavMeshAgent>();
  proto.speed = 4.0f;
  proto.stoppingDistance = 1.0f;
  EXPECT_EQ(nav().agentCount(), 0u) << "a template is data, not a walker";
  // Each copy gets the template's speed and stopping distance but its own place in the crowd, so
  // sending one off leaves the other where it was.
  const ObjectRef a = engine.world().instantiate(tmpl.ref(), {5.0f, 0.0f, 5.0f}, kIdentityRotation);
  const ObjectRef b = engine.world().instantiate(tmpl.ref(), {5.0f, 0.0f, 65.0f}, kIdentityRotation);
  ASSERT_TRUE(a && b);
  NavMeshAgent* ka = a->getComponent<NavMeshAgent>();
  NavMeshAgent* kb = b->getComponent<NavMeshAgent>();
  EXPECT_EQ(nav().placedAgentCount(), 2u);
  EXPECT_EQ(ka->speed, 4.0f);
  EXPECT_EQ(kb->stoppingDistance, 1.0f);
  ASSERT_TRUE(ka->SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(1.0, kFrame);
  EXPECT_GT(ka->transform().position().x, 7.0f);
  EXPECT_LT(flatDistance(kb->transform().position(), {5.0f, 0.0f, 65.0f}), 0.01f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformFromCodeIsAWarp) {
  NavMeshAgent& agent = spawn({5.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent.SetDestination({65.0f, 0.0f, 5.0f}));
  engine.runSeconds(0.5, kFrame);
  // By now the crowd has the agent only a metre or so from the start. The position written here
  // must win, and the crowd must take it over.
  agent.transform().setPosition({50.0f, 0.0f, 5.0f});
  engine.frame(kFrame);
  EXPECT_GT(agent.transform().position().x, 49.9f) << "not pulled back to where the crowd had it";
  // No new request is made: the walk continues from x = 50 to the destination set before the jump,
  // 15 m or about 3 seconds away.
  EXPECT_GE(runUntil([&] { return arrived(agent); }, 10 * 60), 0);
}

TEST(NavigationWorldLifetime, ANewEngineStartsWithAFreshWorld) {
  Log::setEcho(false);
  const auto mesh = NavMesh::build(test::cityGeometry(test::CityShape{}), NavMeshSettings{});
  {
    Engine first(std::make_unique<MemoryPreferenceStore>());
    NavigationWorld::of(first).setMesh(mesh);
    GameObject& o = first.world().createObject("Walker");
    o.transform().setPosition({5.0f, 0.0f, 5.0f});
    ASSERT_TRUE(o.addComponent<NavMeshAgent>().SetDestination({65.0f, 0.0f, 5.0f}));
    first.runFrames(10, kFrame);
  }  // the engine goes with its agents still walking
  Engine second(std::make_unique<MemoryPreferenceStore>());
  // The first engine's mesh is still held by this test, yet the second engine has none until it is
  // given one.
  EXPECT_EQ(NavigationWorld::of(second).mesh(), nullptr);
  EXPECT_EQ(NavigationWorld::of(second).agentCount(), 0u);
  second.runFrames(2, kFrame);
}

}  // namespace
}  // namespace cb
