#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "engine/character/character_health.h"
#include "engine/character/melee_ai.h"
#include "game/combat/weapon_damage.h"
#include "game/combat/health_controller.h"
#include "tests/game/hero_fixture.h"

namespace cb::test {
namespace {

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

struct SquareUp {
  int level;
  const char* kind;
};
void PrintTo(const SquareUp& s, std::ostream* os) { *os << s.kind << " of level " << s.level; }

// Every kind of enemy that comes up to a hero standing still stops a step in front of it,
// not inside it, and there the hero's punch and kick both land, without a step towards it.
class SquaringUp : public HeroTest, public ::testing::WithParamInterface<SquareUp> {};

TEST_P(SquaringUp, AnEnemyThatComesUpStopsWhereTheHerosBlowsLand) {
  play(GetParam().level);
  GameObject* enemy = nullptr;
  for (const ObjectRef& r : world().findAllWithTag("Enemy")) {
    GameObject* o = r.get();
    if (!o) continue;
    if (!enemy && o->name().rfind(GetParam().kind, 0) == 0) {
      enemy = o;
    } else {
      o->setActive(false);  // one at a time
    }
  }
  ASSERT_NE(enemy, nullptr) << "no " << GetParam().kind << " in level " << GetParam().level;
  enemy->transform().setPosition(hero->transform().position() + hero->transform().forward() * 5.0f);
  frames(4 * 60);

  const float gap = flatDistance(enemy->transform().position(), hero->transform().position());
  EXPECT_GE(gap, 0.8f) << "it walked into the hero";
  EXPECT_LE(gap, 1.3f) << "it keeps out of the hero's reach";

  auto power = [&] { return enemy->getComponent<HealthController>()->power; };
  const float full = power();
  hud->OnPunchPress();
  frames(70);  // the swing, and the enemy's hit gate open again
  const float afterPunch = power();
  EXPECT_LT(afterPunch, full) << "the punch falls short";
  hud->OnKickPressed();
  frames(70);
  EXPECT_LT(power(), afterPunch) << "the kick falls short";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SquaringUp,
                         ::testing::Values(SquareUp{2, "Gangster"}, SquareUp{5, "Fighter"}, SquareUp{12, "Brute"},
                                           SquareUp{10, "Boss"}, SquareUp{4, "Brawler"}),
                         [](const auto& info) { return std::string(info.param.kind); });

// Blows are traded at most once a second each way (both sides' hit gates). Fought alone,
// toe to toe, with the hero's hardest blow each second, every kind falls before it has
// taken two thirds of a fresh hero's health: the toughest is a long fight, never a lost one.
class FairFight : public HeroTest, public ::testing::WithParamInterface<SquareUp> {};

float hardestBlow(const GameObject& fighter, std::initializer_list<const char*> limbs) {
  float most = 0.0f;
  for (const char* name : limbs) {
    const GameObject* limb = fighter.transform().find(name).get();
    if (const auto* w = limb ? limb->getComponent<WeaponDamage>() : nullptr) most = std::max(most, w->damage);
  }
  return most;
}

TEST_P(FairFight, EveryKindFoughtAloneFallsBeforeTheHeroIsTwoThirdsDown) {
  play(GetParam().level);
  GameObject* enemy = nullptr;
  for (const ObjectRef& r : world().findAllWithTag("Enemy")) {
    if (r.get() && r->name().rfind(GetParam().kind, 0) == 0) enemy = r.get();
  }
  ASSERT_NE(enemy, nullptr);
  const float heroBlow = hardestBlow(*hero, {"L_Arm", "R_Arm", "L_Leg", "R_Leg"});
  const float heroHealth = hero->getComponent<HealthController>()->total_power;
  ASSERT_GT(heroBlow, 0.0f);
  float enemyBlow = hardestBlow(*enemy, {"L_Arm", "R_Arm", "Leg"});
  if (const auto* kit = enemy->getComponent<MeleeAI>()) enemyBlow = std::max(enemyBlow, kit->strikeDamage);
  ASSERT_GT(enemyBlow, 0.0f);
  const float seconds = std::ceil(enemy->getComponent<HealthController>()->total_power / heroBlow);
  EXPECT_LE(seconds * enemyBlow, heroHealth * 2.0f / 3.0f)
      << GetParam().kind << " takes " << seconds << " s of the hero's best, hitting back " << enemyBlow << " a second";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FairFight,
                         ::testing::Values(SquareUp{2, "Gangster"}, SquareUp{5, "Fighter"}, SquareUp{12, "Brute"},
                                           SquareUp{10, "Boss"}, SquareUp{4, "Brawler"}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace cb::test
