// A landed blow is felt: striker and struck hold for a few frames while the street runs on,
// then the struck is knocked back; blows in a row never keep a fighter from acting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/character/third_person_motor.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/combat/hit_stop.h"
#include "game/combat/weapon_damage.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Level 2: no story holds the gang, so they come for the hero at once.
class HitStopTest : public GameTest {
 protected:
  void start() {
    playLevel(2);
    frames(2);
    hero = nullptr;
    for (ObjectRef r : world().findAllWithTag("Player")) {
      if (r.get() && r.get()->activeInHierarchy()) hero = r.get();
    }
    enemies.clear();
    for (ObjectRef r : world().findAllWithTag("Enemy")) enemies.push_back(r.get());
    ASSERT_NE(hero, nullptr);
    ASSERT_GE(enemies.size(), 2u);
  }
  // An enemy this far straight ahead of the hero, facing him.
  void placeAhead(GameObject& enemy, float metres) {
    const Transform& t = hero->transform();
    enemy.transform().setPosition(t.position() + t.forward() * metres);
    frames(1);  // the crowd takes the move as a warp
  }
  static HitStop& stopOf(GameObject& o) { return *o.getComponent<HitStop>(); }
  WeaponDamage& heroLimb(const std::string& name) {
    for (ObjectId child : hero->transform().children()) {
      GameObject* limb = world().object(child);
      if (limb && limb->name() == name) return *limb->getComponent<WeaponDamage>();
    }
    ADD_FAILURE() << "no " << name;
    return *hero->getComponentInChildren<WeaponDamage>(true);
  }

  GameObject* hero = nullptr;
  std::vector<GameObject*> enemies;
};

TEST_F(HitStopTest, ALandedBlowHoldsBothForItsFramesWhileTheStreetRunsOnThenKnocksTheStruckBack) {
  struct Case {
    const char* limb;
    int frames;  // at 60 a second
    float knock;
  };
  for (const Case c : {Case{"R_Arm", 3, 0.25f}, Case{"L_Leg", 5, 0.45f}, Case{"ImpactCollider", 6, 0.7f}}) {
    SCOPED_TRACE(c.limb);
    start();
    GameObject& struck = *enemies[0];
    GameObject& other = *enemies[1];
    placeAhead(struck, 1.6f);  // a step further than it squares up: it would walk in
    other.transform().setPosition(hero->transform().position() - hero->transform().forward() * 6.0f);
    frames(10);  // the other one sets off for the hero
    const Vec3 heroAt = hero->transform().position();
    const Vec3 struckAt = struck.transform().position();
    Vec3 away = struckAt - heroAt;
    away.y = 0.0f;
    away = glm::normalize(away);
    input().setAxis("Vertical", 1.0f);  // and the hero would walk on
    Animator& heroMoves = *hero->getComponent<Animator>();
    const float pose = heroMoves.normalizedTime();
    const Vec3 otherAt = other.transform().position();

    heroLimb(c.limb).strike(struck);
    int held = 0;
    while (stopOf(struck).held() && held < 30) {
      ASSERT_TRUE(stopOf(*hero).held()) << "the striker holds as long";
      EXPECT_TRUE(heroMoves.paused);
      EXPECT_FLOAT_EQ(heroMoves.normalizedTime(), pose) << "frame " << held;
      frames(1);
      ++held;
      if (!stopOf(struck).held()) break;  // let go this frame: the knock-back has begun
      EXPECT_LT(flatDistance(struck.transform().position(), struckAt), 0.01f) << "frame " << held;
      EXPECT_LT(flatDistance(hero->transform().position(), heroAt), 0.01f) << "frame " << held;
    }
    input().setAxis("Vertical", 0.0f);
    EXPECT_EQ(held, c.frames);
    EXPECT_FALSE(stopOf(*hero).held());
    EXPECT_FALSE(heroMoves.paused);
    EXPECT_GT(heroMoves.normalizedTime(), pose) << "his moves go on";
    EXPECT_GT(flatDistance(other.transform().position(), otherAt), 0.05f) << "the rest of the street ran on";

    ASSERT_TRUE(stopOf(struck).knocked());
    int knock = 0;
    while (stopOf(struck).knocked() && knock < 30) {
      frames(1);
      ++knock;
    }
    const float gained = glm::dot(struck.transform().position() - struckAt, away);
    EXPECT_GT(gained, c.knock * 0.75f);
    EXPECT_LT(gained, c.knock * 1.25f);
    EXPECT_TRUE(struck.getComponent<NavMeshAgent>()->isOnNavMesh());
  }
}

// The hero's hit gate lets one blow a second land; even blows that pass every frame (as if
// a crowd had no gate to get past) leave him most of the time to run and to strike back.
TEST_F(HitStopTest, BlowsFromSeveralEnemiesInTurnNeverKeepTheHeroFromActing) {
  start();
  for (std::size_t i = 0; i < enemies.size(); ++i) placeAhead(*enemies[i], 1.0f + 0.3f * static_cast<float>(i));
  for (GameObject* e : enemies) e->getComponent<EnemyAI>()->hold(true);  // they strike only as the test says
  Input& in = input();
  in.setAxis("Vertical", 1.0f);
  int heldFrames = 0;
  std::size_t next = 0;
  const Vec3 start = hero->transform().position();
  bool struckBack = false;
  for (int f = 0; f < 120; ++f) {
    blowLanded(enemies[next], *hero, BlowWeight::Heavy);
    next = (next + 1) % enemies.size();
    if (f == 60) in.setButton("Punch", true);
    if (f == 61) in.setButton("Punch", false);
    frames(1);
    if (stopOf(*hero).held()) ++heldFrames;
    const std::string state = hero->getComponent<Animator>()->currentState();
    struckBack = struckBack || state == "punchL" || state == "punchR";
  }
  in.setAxis("Vertical", 0.0f);
  EXPECT_LE(heldFrames, 120 / 4) << "held " << heldFrames << " of 120 frames";
  EXPECT_GT(stopOf(*hero).holdsTaken(), 3);
  EXPECT_GT(flatDistance(hero->transform().position(), start), 2.0f) << "he still ran";
  EXPECT_TRUE(struckBack) << "his punch went out";
}

// Only a blow that lands holds anyone: one on a closed guard, or a swing at nobody, does not.
TEST_F(HitStopTest, AWardedBlowOrASwingAtNobodyHoldsNobody) {
  start();
  GameObject& enemy = *enemies[0];
  placeAhead(enemy, 1.0f);
  heroLimb("R_Arm").strike(enemy);
  ASSERT_EQ(stopOf(enemy).holdsTaken(), 1);
  seconds(0.5);  // the hold and the rest after it are over; the enemy's gate is still closed
  heroLimb("R_Arm").strike(enemy);
  EXPECT_EQ(stopOf(enemy).holdsTaken(), 1);
  EXPECT_EQ(stopOf(*hero).holdsTaken(), 1);
  EXPECT_EQ(enemy.getComponent<HealthController>()->wardedBlows, 1);

  start();
  for (GameObject* e : enemies) e->transform().setPosition(hero->transform().position() + Vec3(30.0f, 0.0f, 0.0f));
  hero->getComponent<Animator>()->SetTrigger("kickR");
  seconds(1.0);
  EXPECT_EQ(stopOf(*hero).holdsTaken(), 0);
}

}  // namespace
}  // namespace cb::test
