#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_builder.h"
#include "engine/character/character_health.h"
#include "engine/character/melee_ai.h"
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

constexpr double kFrame = 1.0 / 60.0;

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Streets along x and z = 5, 35 and 65; the fighter stands at (5, 0, 5) facing +z.
class MeleeAITest : public ::testing::Test {
 protected:
  MeleeAITest() : engine(std::make_unique<MemoryPreferenceStore>(), 11) {
    Log::setEcho(false);
    NavigationWorld::of(engine).setMesh(NavMesh::build(test::cityGeometry(test::CityShape{}), NavMeshSettings{}));
    GameObject& t = engine.world().createObject("Target");
    t.setTag("Player");
    targetHealth = &t.addComponent<CharacterHealth>();
    target = &t;
    GameObject& f = engine.world().createObject("Brawler");
    f.transform().setPosition({5.0f, 0.0f, 5.0f});
    auto& agent = f.addComponent<NavMeshAgent>();
    agent.speed = 5.0f;
    agent.acceleration = 20.0f;
    agent.angularSpeed = 720.0f;
    ownHealth = &f.addComponent<CharacterHealth>();
    ai = &f.addComponent<MeleeAI>();
    ai->blockChance = 0.0f;
    ai->dodgeChance = 0.0f;
    fighter = &f;
  }
  void targetAt(Vec3 p) { target->transform().setPosition(p); }
  void run(double s) { engine.runSeconds(s, kFrame); }

  Engine engine;
  GameObject* target = nullptr;
  GameObject* fighter = nullptr;
  CharacterHealth* targetHealth = nullptr;
  CharacterHealth* ownHealth = nullptr;
  MeleeAI* ai = nullptr;
};

TEST_F(MeleeAITest, SeesOnlyWithinItsRangeAndItsAngle) {
  struct Case {
    Vec3 offset;
    bool seen;
  };
  // Range 14 m, a 140-degree cone: 70 degrees either side of straight ahead.
  const std::array<Case, 5> cases{{
      {{0.0f, 0.0f, 10.0f}, true},
      {{0.0f, 0.0f, 15.0f}, false},
      {{0.0f, 0.0f, -5.0f}, false},                                   // behind
      {{8.0f * 0.906f, 0.0f, 8.0f * 0.423f}, true},                   // 65 degrees off
      {{8.0f * 0.985f, 0.0f, -8.0f * 0.174f}, false},                 // 100 degrees off
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.z);
    ai->dropTarget();
    fighter->transform().setRotation(kIdentityRotation);
    targetAt(fighter->transform().position() + c.offset);
    ai->SearchTarget();
    EXPECT_EQ(static_cast<bool>(ai->target()), c.seen);
  }
}

TEST_F(MeleeAITest, ChasesAlongTheStreetsKeepsItsDistanceAndStrikesWithItsOwnDamage) {
  targetAt({5.0f, 0.0f, 18.0f});
  run(0.1);
  ASSERT_TRUE(ai->target());
  targetAt({30.0f, 0.0f, 35.0f});  // round the corner, out of sight: chased for good
  run(16.0);
  EXPECT_LE(flat(fighter->transform().position(), target->transform().position()), ai->strikeDistance + 0.05f);
  EXPECT_GT(ai->blowsLanded(), 3);
  EXPECT_FLOAT_EQ(targetHealth->currentHealth, 100.0f - ai->blowsLanded() * ai->strikeDamage);
}

TEST_F(MeleeAITest, TheTargetSearchRunsEveryQuarterSecondWithTheGamesHooks) {
  int searches = 0;
  ai->addSearchHook([&](MeleeAI&) { ++searches; });
  run(1.0);
  EXPECT_NEAR(searches, 4, 1);
}

TEST_F(MeleeAITest, ItsOwnDeathStopsItDropsTheTargetAndEndsTheBlows) {
  targetAt({5.0f, 0.0f, 6.2f});
  run(1.5);
  ASSERT_GT(ai->blowsLanded(), 0);
  ownHealth->currentHealth = 0.0f;  // written from outside, as other damage does
  run(0.3);
  EXPECT_EQ(ai->mode(), MeleeAI::Mode::Dead);
  EXPECT_TRUE(ownHealth->dead);
  EXPECT_FALSE(ai->target());
  const int blows = ai->blowsLanded();
  run(3.0);
  EXPECT_EQ(ai->blowsLanded(), blows);
}

// Held, it stops where it stands: a swing under way ends without its blow, a target in reach
// or far off is neither struck nor chased, and its searches and their hooks still run (the
// game counts deaths in them). Let go, it fights on.
TEST_F(MeleeAITest, HeldItStandsStrikesNothingAndStillSearches) {
  int searches = 0;
  ai->addSearchHook([&](MeleeAI&) { ++searches; });
  targetAt({5.0f, 0.0f, 6.2f});
  run(0.3);
  ASSERT_EQ(ai->mode(), MeleeAI::Mode::WindingUp);
  const int blows = ai->blowsLanded();
  ai->hold(true);
  EXPECT_EQ(ai->mode(), MeleeAI::Mode::Idle);
  run(3.0);
  EXPECT_EQ(ai->blowsLanded(), blows);
  EXPECT_FLOAT_EQ(targetHealth->currentHealth, 100.0f - blows * ai->strikeDamage);
  EXPECT_GE(searches, 12);

  targetAt({5.0f, 0.0f, 15.0f});
  const Vec3 stood = fighter->transform().position();
  run(2.0);
  EXPECT_LT(flat(fighter->transform().position(), stood), 0.05f) << "no chase while held";

  ai->hold(false);
  run(6.0);
  EXPECT_GT(ai->blowsLanded(), blows);
}

// Paused (a hit-stop), a swing under way waits instead of ending: no blow lands while the
// pause lasts, and the rest of the wind-up is played out after it.
TEST_F(MeleeAITest, PausedASwingWaitsAndLandsOnceItGoesOn) {
  targetAt({5.0f, 0.0f, 6.2f});
  run(0.3);
  ASSERT_EQ(ai->mode(), MeleeAI::Mode::WindingUp);
  const int blows = ai->blowsLanded();
  ai->pause(true);
  run(2.0);
  EXPECT_EQ(ai->mode(), MeleeAI::Mode::WindingUp);
  EXPECT_EQ(ai->blowsLanded(), blows);
  ai->pause(false);
  int frames = 0;
  while (ai->blowsLanded() == blows && frames < 120) {
    engine.frame(kFrame);
    ++frames;
  }
  EXPECT_EQ(ai->blowsLanded(), blows + 1);
  EXPECT_LE(frames * kFrame, ai->windUp + 2 * kFrame) << "the wind-up did not start again";
}

// In reach but pushed further off than its close distance, it steps in again between its
// blows; without a close distance it stands where it came into reach.
TEST_F(MeleeAITest, InReachItStepsInToItsCloseDistanceOnlyWhenGivenOne) {
  for (const float close : {0.0f, 1.0f}) {
    SCOPED_TRACE(close);
    ai->closeDistance = close;
    fighter->transform().setPosition({5.0f, 0.0f, 5.0f});
    targetAt({5.0f, 0.0f, 6.5f});  // 1.5 m: inside the 1.6 m reach
    run(2.0);
    const float gap = flat(fighter->transform().position(), target->transform().position());
    if (close > 0.0f) {
      EXPECT_LT(gap, 1.15f);
    } else {
      EXPECT_GT(gap, 1.4f);
    }
    EXPECT_GT(ai->blowsLanded(), 0);
  }
}

TEST_F(MeleeAITest, AFallenTargetIsNeitherStruckNorChased) {
  targetHealth->currentHealth = 0.0f;
  targetHealth->dead = true;
  targetAt({5.0f, 0.0f, 6.2f});
  run(3.0);
  EXPECT_FALSE(ai->target());
  EXPECT_EQ(ai->blowsLanded(), 0);
}

TEST_F(MeleeAITest, TheGameMayRouteItsBlows) {
  std::vector<float> routed;
  ai->dealDamage = [&](MeleeAI& attacker, GameObject& who, float damage) {
    EXPECT_EQ(&attacker, ai);
    EXPECT_EQ(&who, target);
    routed.push_back(damage);
  };
  targetAt({5.0f, 0.0f, 6.2f});
  run(3.0);
  EXPECT_FALSE(routed.empty());
  EXPECT_FLOAT_EQ(targetHealth->currentHealth, 100.0f);  // nothing went round the game's rules
}

TEST_F(MeleeAITest, SometimesItGuardsAndSometimesItStepsAside) {
  ai->blockChance = 0.3f;
  ai->dodgeChance = 0.3f;
  targetAt({5.0f, 0.0f, 6.2f});
  std::set<MeleeAI::Mode> seen;
  for (int i = 0; i < 60 * 30; ++i) {
    engine.frame(kFrame);
    seen.insert(ai->mode());
  }
  EXPECT_TRUE(seen.count(MeleeAI::Mode::Blocking));
  EXPECT_TRUE(seen.count(MeleeAI::Mode::Dodging));
  EXPECT_TRUE(seen.count(MeleeAI::Mode::WindingUp));
}

// A fighter's state machine may name the moves its own way.
TEST_F(MeleeAITest, DrivesTheAnimatorParametersByTheNamesItIsGiven) {
  ai->animatorNames.moving.clear();
  ai->animatorNames.speed = "Forward";
  ai->animatorNames.blocking = "isBlocking";
  auto& anim = fighter->addComponent<Animator>();
  anim.controller = AnimatorControllerBuilder()
                        .floatParameter("Forward")
                        .boolParameter("isBlocking")
                        .state("idle", 1.0f)
                        .loop()
                        .build();
  targetAt({5.0f, 0.0f, 18.0f});
  run(1.0);
  EXPECT_GT(anim.GetFloat("Forward"), 0.5f);  // chasing
  ai->blockChance = 1.0f;
  run(4.0);
  EXPECT_FLOAT_EQ(anim.GetFloat("Forward"), 0.0f);
  EXPECT_TRUE(anim.GetBool("isBlocking"));
  EXPECT_EQ(engine.log().countContaining("Moving"), 0u);  // a name left out is never asked for
}

}  // namespace
}  // namespace cb
