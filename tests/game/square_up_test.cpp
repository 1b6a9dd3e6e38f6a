#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/character/character_health.h"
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

}  // namespace
}  // namespace cb::test
