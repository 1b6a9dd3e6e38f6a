#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_preference_store.h"
#include "game/game_setup.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/kill_everything.h"
#include "game/combat/weapon_damage.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// Blows through the physics: striking colliders touching bodies in the level-1 scene.
class Strikes : public CombatTest {
 protected:
  void SetUp() override {
    playLevel(1);
    calm();
  }
  // Puts an enemy right in front of the hero, facing it.
  GameObject* enemyInFront() {
    GameObject* e = enemies()[0];
    const Vec3 at = hero().transform().position() + hero().transform().forward() * 1.0f;
    e->transform().setPosition(at);
    return e;
  }
  KillEverything& area() { return *hero().getComponentInChildren<KillEverything>(); }
};

TEST_F(Strikes, AnArmedEnemyFistThatTouchesTheHeroDealsItsDamage) {
  GameObject* e = enemyInFront();
  auto* ai = e->getComponent<EnemyAI>();
  const float damage = ai->L_Arm->getComponent<WeaponDamage>()->damage;
  // Face the hero so the fist is where the hero stands.
  e->transform().setRotation(hero().transform().rotation() * quatFromEulerDegrees({0.0f, 180.0f, 0.0f}));
  frames(2);
  EXPECT_FLOAT_EQ(heroHealth().power, 170.0f);  // a fist at rest hurts nobody
  ai->L_Arm_collider_enable();
  frames(3);
  EXPECT_FLOAT_EQ(heroHealth().power, 170.0f - damage);
  ai->L_Arm_collider_disable();
  ai->R_Arm_collider_enable();  // inside the hero's gate
  frames(3);
  EXPECT_FLOAT_EQ(heroHealth().power, 170.0f - damage);
}

TEST_F(Strikes, TheSpecialAttackHitsOneEnemyByFiftyAndIsSpent) {
  GameObject* near = enemyInFront();
  GameObject* other = enemies()[1];
  other->transform().setPosition(near->transform().position() + Vec3(0.5f, 0.0f, 0.0f));
  area().attack = true;
  frames(3);
  EXPECT_FALSE(area().attack);
  const float lost = (100.0f - health(near).power) + (100.0f - health(other).power);
  EXPECT_FLOAT_EQ(lost, KillEverything::kDamage);
}

TEST_F(Strikes, ASpecialAttackOnAClosedGateDoesNoDamageAndIsStillSpent) {
  GameObject* e = enemyInFront();
  health(e).HealthDeduct(10.0f);  // gate closed for a second
  area().attack = true;
  frames(3);
  EXPECT_FALSE(area().attack);
  EXPECT_FLOAT_EQ(health(e).power, 90.0f);
}

TEST_F(Strikes, AHeroFistDamagesEnemiesButNeverTheHero) {
  GameObject* e = enemyInFront();
  GameObject& fist = world().createObject("TestFist", hero().ref());
  fist.transform().localPosition = Vec3(0.0f, 1.2f, 0.8f);
  auto& ball = fist.addComponent<SphereCollider>();
  ball.radius = 0.3f;
  ball.isTrigger = true;
  fist.addComponent<WeaponDamage>().damage = 20.0f;  // aimed at "Enemy"
  frames(3);
  EXPECT_FLOAT_EQ(health(e).power, 80.0f);
  EXPECT_FLOAT_EQ(heroHealth().power, 170.0f);
}

// Left alone in level 1, the gangsters find the hero, beat it down and the level is lost.
TEST_F(Strikes, LeftAloneTheHeroIsHuntedDownAndTheLevelLost) {
  for (GameObject* o : enemies()) o->getComponent<EnemyAI>()->setEnabled(true);
  hero().transform().setPosition(enemies()[0]->transform().position() + Vec3(0.0f, 0.0f, 6.0f));
  const double limit = 120.0;
  double t = 0.0;
  while (t < limit && !failedScreen()) {
    seconds(0.5);
    t += 0.5;
  }
  EXPECT_TRUE(failedScreen()) << "hero power " << heroHealth().power;
}

// The same seed and no input give the same fight: where everyone stands, who has what
// health left, blow for blow.
TEST(FightDeterminism, TheSameSeedGivesTheSameFight) {
  auto fight = [](std::uint64_t seed) {
    Engine engine(std::make_unique<MemoryPreferenceStore>(), seed);
    setUpGame(engine);
    gameState(engine).Level_No = 4;
    engine.prefs().setInt(PrefKeys::SelectedPlayer, 0);
    engine.scenes().loadNow("Gameplay");
    engine.runSeconds(20.0, kFrame);
    std::vector<float> state;
    for (HealthController* h : engine.world().findComponents<HealthController>()) {
      const Vec3 p = h->transform().position();
      state.insert(state.end(), {h->power, p.x, p.y, p.z});
    }
    return state;
  };
  Log::setEcho(false);
  const std::vector<float> first = fight(21);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(fight(21), first);
}

}  // namespace
}  // namespace cb::test
