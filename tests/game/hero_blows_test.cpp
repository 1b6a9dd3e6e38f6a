/*
 * Measures when a punch, kick, special or landing costs an enemy power, and where the hero turns
 * for it. A test puts an enemy at a chosen distance and angle, notes its power, starts the move
 * through the HUD or the input, lets a fixed time pass and compares. The enemies must stand still
 * for this, so their brains are quieted before anything is placed. An accepted blow also shuts the
 * enemy's hit gate for a while, so a test that strikes the same enemy again has to wait in
 * between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        // An enemy may be driven by either of two brains, so both are dealt with: one is switched
        // off, the other is left with no sight to find the hero by. Otherwise enemies could walk
        // away from where a test puts them.
        if (auto* ai = o->getComponent<EnemyAI>()) ai->setEnabled(false);
        if (auto* ai = o->getComponent<MeleeAI>()) ai->sightRange = 0.0f;
        enemies.push_back(o);
      }
    }
    // The aim test needs a fallen enemy and a standing one.
    ASSERT_GE(enemies.size(), 2u);
  }
  GameObject* inFront(std::size_t i, float distance = 1.1f) {
    GameObject* e = enemies[i];
    // Only the chosen enemy moves. The others stay where they are, unlike in offFacing().
    e->transform().setPosition(hero->transform().position() + hero->transform().forward() * distance);
    return e;
  }
  // An enemy `degrees` off the hero's facing (the sign picks the side), the others far away.
  GameObject* offFacing(std::size_t i, float degrees, float distance = 1.1f) {
    // This sends the chosen enemy away too, so its own position must be set after the loop. It
    // also undoes any earlier placing, so call offFacing() before positioning a second enemy by
    // hand.
    for (GameObject* other : enemies) other->transform().setPosition(hero->transform().position() + Vec3(40.0f, 0.0f, 40.0f));
    GameObject* e = enemies[i];
    const Vec3 ahead = glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f)) * hero->transform().forward();
    e->transform().setPosition(hero->transform().position() + ahead * distance);
    return e;
  }
  float degreesOffFacing(const GameObject* e) const {
    Vec3 to = e->transform().position() - hero->transform().position();
    Vec3 f = hero->transform().forward();
    // Height is dropped so that only the turn about the vertical axis counts. The enemy must not
    // stand exactly on the hero's spot, since a zero vector has no direction.
    to.y = f.y = 0.0f;
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), glm::normalize(f)), -1.0f, 1.0f)));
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
  // The enemy is still within reach, so a fist that went on hurting after its one hit would show
  // here.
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
  // The blow has to fall between 1.05 s and 1.15 s after the press, as the two checks around it
  // show.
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
  // At 1.0 s this direct blow shuts the gate just ahead of the special. The special is then used
  // up without effect, and only these 10 are lost.
  e->getComponent<HealthController>()->HealthDeduct(10.0f);  // the gate shuts just before the crack
  seconds(0.2);
  EXPECT_FALSE(area().attack) << "spent all the same";
  EXPECT_FLOAT_EQ(power(e), full - 10.0f);
  // Once the gate is open again nothing is left of that special.
  seconds(1.5);
  EXPECT_FLOAT_EQ(power(e), full - 10.0f);
}

// The blows forgive a rough aim: the hero turns to an enemy inside the cone ahead of him
// and the blow lands, even with the stick held the other way.
TEST_F(HeroBlows, ABlowThrownFortyDegreesOffTheFacingTurnsToTheEnemyAndLands) {
  struct Case {
    const char* name;
    float degrees;
    bool kick;
    float stick;  // the stick held to the side through the swing
  };
  for (const Case c : {Case{"punch to the right", 40.0f, false, 0.0f}, Case{"punch to the left", -40.0f, false, 0.0f},
                       Case{"kick to the left", -40.0f, true, 0.0f},
                       Case{"punch with the stick the other way", 40.0f, false, -1.0f}}) {
    SCOPED_TRACE(c.name);
    // The angle is taken from where the hero faces now, so it does not matter that the case before
    // has turned him.
    GameObject* e = offFacing(0, c.degrees);
    const float full = power(e);
    input().setAxis("Horizontal", c.stick);
    c.kick ? hud->OnKickPressed() : hud->OnPunchPress();
    frames(50);
    input().setAxis("Horizontal", 0.0f);
    EXPECT_LT(power(e), full) << "the blow lands";
    // With the stick held, only the landing is checked and not where the hero faces afterwards.
    if (c.stick == 0.0f) {
      EXPECT_LT(degreesOffFacing(e), 20.0f) << "the hero turned to it";
    }
    // The power is given back so that the losses do not add up over the four cases.
    e->getComponent<HealthController>()->power = full;
    frames(70);  // the hit gate opens again
  }
}

TEST_F(HeroBlows, ABlowGoesWhereTheHeroFacesWhenNobodyStandsInTheConeOrWithinReach) {
  struct Case {
    const char* name;
    float degrees;
    float distance;
  };
  // The first two cases fail by angle and the third by distance, for 30 degrees is nearer the
  // facing than the 40 that do land elsewhere. Together the tests put the cone's edge between 40
  // and 90 degrees.
  for (const Case c : {Case{"beside him", 90.0f, 1.1f}, Case{"behind him", 170.0f, 1.1f},
                       Case{"out of reach", 30.0f, 3.5f}}) {
    SCOPED_TRACE(c.name);
    GameObject* e = offFacing(0, c.degrees, c.distance);
    const float full = power(e);
    const Quat before = hero->transform().rotation();
    hud->OnPunchPress();
    frames(50);
    EXPECT_FLOAT_EQ(power(e), full);
    // For unit quaternions this product is the cosine of half the turn. A turn of 5 degrees would
    // give about 0.9990 and fail, and the tolerance allows roughly 1.6 degrees.
    EXPECT_NEAR(glm::dot(hero->transform().rotation(), before), 1.0f, 1e-4f) << "no turn";
  }
}

TEST_F(HeroBlows, TheAimPicksTheNearestStandingEnemyAndPassesOverTheFallen) {
  GameObject* fallen = offFacing(0, -30.0f, 1.0f);
  GameObject* near = enemies[1];
  const Vec3 right = glm::angleAxis(glm::radians(35.0f), Vec3(0.0f, 1.0f, 0.0f)) * hero->transform().forward();
  // The standing enemy is at 1.3 and the fallen one at 1.0, so distance alone would pick the
  // fallen. The hero would then face some 65 degrees away from the standing one and fail the last
  // check.
  near->transform().setPosition(hero->transform().position() + right * 1.3f);
  fallen->getComponent<HealthController>()->HealthDeduct(1000.0f);
  frames(1);
  const float full = power(near);
  hud->OnPunchPress();
  frames(50);
  EXPECT_LT(power(near), full);
  EXPECT_LT(degreesOffFacing(near), 20.0f);
}

TEST_F(HeroBlows, ALandingImpactHurtsWhoStandsClose) {
  GameObject* e = inFront(0, 1.8f);
  const float full = power(e);
  tapButton("Jump");
  // The landing is waited for frame by frame, up to 150. The assertion after the loop keeps a jump
  // that never opened its impact apart from an impact that missed.
  for (int f = 0; f < 150 && !impactOpen(); ++f) frames(1);
  ASSERT_TRUE(impactOpen());
  frames(3);
  EXPECT_LT(power(e), full);
}

}  // namespace
}  // namespace cb::test
