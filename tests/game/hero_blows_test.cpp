#include <gtest/gtest.h>

#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/combat/kill_everything.h"
#include "engine/character/melee_ai.h"
#include "tests/game/hero_fixture.h"

namespace cb::test {
namespace {

// The hero's blows through the buttons, the swings' events and the physics, on calm enemies
// of level 2 brought before the hero.
class HeroBlows : public HeroTest {
 protected:
  void SetUp() override {
    play();
    for (const ObjectRef& r : world().findAllWithTag("Enemy")) {
      if (GameObject* o = r.get()) {
        if (auto* ai = o->getComponent<EnemyAI>()) ai->setEnabled(false);
        if (auto* ai = o->getComponent<MeleeAI>()) ai->sightRange = 0.0f;
        enemies.push_back(o);
      }
    }
    ASSERT_GE(enemies.size(), 2u);
  }
  GameObject* inFront(std::size_t i, float distance = 1.1f) {
    GameObject* e = enemies[i];
    e->transform().setPosition(hero->transform().position() + hero->transform().forward() * distance);
    return e;
  }
  static float power(GameObject* e) { return e->getComponent<HealthController>()->power; }
  KillEverything& area() { return *hero->getComponentInChildren<KillEverything>(true); }

  std::vector<GameObject*> enemies;
};

TEST_F(HeroBlows, APunchLandsOnlyThroughItsSwingAndOnce) {
  GameObject* e = inFront(0);
  const float full = power(e);
  frames(30);
  EXPECT_FLOAT_EQ(power(e), full) << "a fist at rest hurts nobody";
  hud->OnPunchPress();
  frames(40);
  const float afterOne = power(e);
  EXPECT_LT(afterOne, full);
  frames(60);
  EXPECT_FLOAT_EQ(power(e), afterOne) << "one swing, one blow";
}

TEST_F(HeroBlows, AKickReachesFurtherThanItsWindUpAndLandsToo) {
  GameObject* e = inFront(0, 1.3f);
  const float full = power(e);
  hud->OnKickPressed();
  frames(50);
  EXPECT_LT(power(e), full);
}

TEST_F(HeroBlows, TheSpecialHitsTheNearestByFiftyThroughTheButton) {
  GameObject* e = inFront(0);
  const float full = power(e);
  hud->OnSpecialAttackPressed();
  seconds(1.05);
  EXPECT_FLOAT_EQ(power(e), full) << "nothing before the crack";
  seconds(0.1);
  EXPECT_FALSE(area().attack) << "spent";
  EXPECT_FLOAT_EQ(power(e), full - KillEverything::kDamage);
}

TEST_F(HeroBlows, TheSpecialIsSpentOnAClosedGate) {
  GameObject* e = inFront(0);
  const float full = power(e);
  hud->OnSpecialAttackPressed();
  seconds(1.0);
  e->getComponent<HealthController>()->HealthDeduct(10.0f);  // the gate shuts just before the crack
  seconds(0.2);
  EXPECT_FALSE(area().attack) << "spent all the same";
  EXPECT_FLOAT_EQ(power(e), full - 10.0f);
  // Once the gate is open again nothing is left of that special.
  seconds(1.5);
  EXPECT_FLOAT_EQ(power(e), full - 10.0f);
}

TEST_F(HeroBlows, ALandingImpactHurtsWhoStandsClose) {
  GameObject* e = inFront(0, 1.8f);
  const float full = power(e);
  tapButton("Jump");
  for (int f = 0; f < 150 && !impactOpen(); ++f) frames(1);
  ASSERT_TRUE(impactOpen());
  frames(3);
  EXPECT_LT(power(e), full);
}

}  // namespace
}  // namespace cb::test
