// The monster form's crush and safe house, and the cars it lifts and throws.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/car_lift.h"
#include "game/combat/hero_motor.h"
#include "game/combat/monster_player.h"
#include "game/combat/throwing_car_module.h"
#include "game/combat/wheel_rotation.h"
#include "game/saved_state/game_data.h"
#include "game/gameplay/safe_place_completion.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// Plays levels as the monster or the hero and checks what their moves leave behind: health,
// panels, coins and objects that are gone. becomeMonster has to come before the monster is used,
// and clearTheStreets before walkInto, because the safe house comes up only once the enemies are
// down. Bodies and cars are placed by setting their positions, and the frames run afterwards let
// the overlaps take effect.
constexpr int kMonsterLevel = 13;  // four enemies
constexpr int kEscapeLevel = 25;   // six enemies and a safe house

class MonsterForm : public CombatTest {
 protected:
  // Looked up on each call, so it is still right after a test plays a second level.
  GameplayHandler& director() { return *gameState(engine).gameplayHandler.get(); }
  GameObject& monster() { return *director().MonsterPlayer.get(); }
  HeroMotor& motor() { return *monster().getComponent<HeroMotor>(); }

  void becomeMonster(int level) {
    playLevel(level);
    calm();
    seconds(0.2);
    director().ActiveNewMonster();
    frames(2);
  }
  // Holds the button for one frame. The release is set afterwards and is first seen in the next
  // frame the caller runs.
  void press(const char* button) {
    input().setButton(button, true);
    frames(1);
    input().setButton(button, false);
  }
  // Every counted enemy down, and the safe house up.
  void clearTheStreets() {
    for (GameObject* e : enemies()) kill(e);
    frames(2);
    ASSERT_TRUE(director().Marker->activeSelf());
  }
  void walkInto(GameObject& body, ObjectRef place) { body.transform().setPosition(place->transform().position()); }
};

TEST_F(MonsterForm, AJumpAmongEnemiesCrushesEachBy50EveryStepOfOverlapAndStandingStillDoesNothing) {
  becomeMonster(kMonsterLevel);
  motor().m_collider = {};  // no landing blow: only the crush lowers their health
  std::vector<GameObject*> near = enemies();
  ASSERT_GE(near.size(), 3u);
  near.resize(3);
  const Vec3 centre = monster().transform().position();
  for (std::size_t i = 0; i < near.size(); ++i) {
    // Steps of 2.1 radians, about 120 degrees, spread the three enemies round the monster, each
    // 0.9 away.
    const float angle = 2.1f * static_cast<float>(i);
    near[i]->transform().setPosition(centre + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 0.9f);
    // Enough for twenty crushes of 50, so health does not reach zero during the jump and the loss
    // stays a plain multiple.
    near[i]->getComponent<CharacterHealth>()->currentHealth = 1000.0f;
  }
  seconds(1.0);
  for (GameObject* e : near) EXPECT_FLOAT_EQ(e->getComponent<CharacterHealth>()->currentHealth, 1000.0f) << "standing";

  press("Jump");
  bool jumped = false;
  // Runs until the jump has begun and ended. The limit of 240 frames keeps a jump that never
  // starts from hanging the test; the assertion below then reports it.
  for (int i = 0; i < 240 && !(jumped && !motor().jumpInProgress()); ++i) {
    jumped = jumped || motor().jumpInProgress();
    frames(1);
  }
  ASSERT_TRUE(jumped);
  // The first enemy sets the measure: a loss of 150 would be three steps, and the other two must
  // have lost exactly as much.
  const float lost = 1000.0f - near[0]->getComponent<CharacterHealth>()->currentHealth;
  EXPECT_GE(lost, 100.0f) << "several steps of overlap";
  EXPECT_FLOAT_EQ(std::fmod(lost, MonsterPlayer::kCrush), 0.0f) << "50 a step, no clamp";
  for (GameObject* e : near) EXPECT_FLOAT_EQ(e->getComponent<CharacterHealth>()->currentHealth, 1000.0f - lost);
  EXPECT_GT(monster().getComponent<MonsterPlayer>()->runningSequences(), 0u) << "the cracks come after";
}

TEST_F(MonsterForm, TheSafeHouseShowsTheBannerThenTheLoadingPanelThenWinsOnce) {
  becomeMonster(kEscapeLevel);
  clearTheStreets();
  // Read after the enemies are down, so the difference at the end holds only what the win paid.
  const int coins = engine.prefs().getInt(PrefKeys::TotalCash, 0);
  walkInto(monster(), director().Marker);
  frames(3);
  EXPECT_TRUE(shown(hud().LevelCompText));
  // Together with the next wait this brackets the change of panels: the banner is still up just
  // before three seconds and gone just after.
  seconds(2.9);
  EXPECT_TRUE(shown(hud().LevelCompText));
  EXPECT_FALSE(shown(hud().LoadingPanel));
  seconds(0.2);
  EXPECT_FALSE(shown(hud().LevelCompText));
  EXPECT_TRUE(shown(hud().LoadingPanel));
  EXPECT_FALSE(completeScreen());
  monster().transform().setPosition(Vec3(0.0f, -50.0f, 0.0f));  // out, and in again
  frames(3);
  walkInto(monster(), director().Marker);
  seconds(3.0);
  EXPECT_TRUE(completeScreen());
  const int reward = hud().reward;
  // Longer than the whole way from the door to the win, so a second win begun by walking in again
  // would have paid out by now.
  seconds(6.5);
  EXPECT_EQ(engine.prefs().getInt(PrefKeys::TotalCash, 0), coins + GameSystem::kWinCoins) << "paid once";
  EXPECT_EQ(hud().reward, reward);
}

TEST_F(MonsterForm, TheHeroInHisOwnFormWinsAtTheSafeHouseTooButNotAfterTheLevelIsLost) {
  playLevel(kEscapeLevel);
  calm();
  clearTheStreets();
  walkInto(hero(), director().Marker);
  seconds(6.2);
  EXPECT_TRUE(completeScreen());

  playLevel(kEscapeLevel);
  calm();
  clearTheStreets();
  // Settles the level as lost before the hero reaches the house, so going in afterwards must start
  // neither the banner nor the win.
  ASSERT_TRUE(hud().decide(LevelEnding::HeroFell));
  walkInto(hero(), director().Marker);
  seconds(6.2);
  EXPECT_FALSE(shown(hud().LevelCompText));
  EXPECT_FALSE(completeScreen());
}

TEST_F(MonsterForm, AThrownCarArmsItsKillerOnceAndWrecksAGangVanWithoutCountingItAsAnEnemy) {
  playLevel(kMonsterLevel);
  calm();
  frames(1);
  ThrowingCarModule* car = world().findComponent<ThrowingCarModule>();
  ASSERT_TRUE(car);
  auto* killer = car->enemyKiller->getComponent<BoxCollider>();
  EXPECT_FALSE(killer->enabled());
  frames(5);
  EXPECT_FALSE(killer->enabled()) << "parked";
  car->thisCarIsThrown = true;
  frames(1);
  EXPECT_TRUE(killer->enabled());
  EXPECT_TRUE(car->PlayOnce);
  // Switched off by hand: a car that armed its killer in every frame while thrown would have it on
  // again within the next five.
  killer->setEnabled(false);
  frames(5);
  EXPECT_FALSE(killer->enabled()) << "armed once, not every frame";

  ObjectRef van = world().findWithTag("LiftCar");
  ASSERT_TRUE(van);
  const int coins = GameData::GetRewardCoin(engine.prefs());
  van->transform().setPosition(car->transform().position());
  frames(4);
  // The reference turns false once its object is gone, so this checks that the van was removed and
  // not just hidden.
  EXPECT_FALSE(van) << "wrecked";
  EXPECT_EQ(GameData::GetRewardCoin(engine.prefs()), coins + 250);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 0) << "a van is no enemy";
}

TEST_F(MonsterForm, TheLiftButtonShowsByACarAndThrowsItForwardOutOfTheHands) {
  becomeMonster(kMonsterLevel);
  ObjectRef button = world().findByName("LiftButton", true);
  ThrowingCarModule* car = world().findComponent<ThrowingCarModule>();
  ASSERT_TRUE(car && button);
  monster().transform().setPosition(Vec3(-30.0f, 0.0f, 0.0f));
  frames(2);
  EXPECT_FALSE(button->activeSelf()) << "no car in reach";
  // Three units away is within reach of the car, while the place tried before was not.
  Vec3 beside = car->transform().position() + Vec3(0.0f, 0.0f, 3.0f);
  monster().transform().setPosition(beside);
  frames(2);
  ASSERT_TRUE(button->activeSelf());
  press("Lift");
  frames(1);
  EXPECT_EQ(world().findComponent<CarLift>()->carToBeLifted, car->object());
  EXPECT_FALSE(car->thisCarIsThrown);
  // Time for the lift to finish: just after the press the car is chosen but not yet thrown.
  seconds(0.7);
  EXPECT_TRUE(car->thisCarIsThrown);
  EXPECT_FALSE(car->transform().parent()) << "out of the hands";
  const Vec3 v = car->gameObject().getComponent<Rigidbody>()->velocity();
  const Vec3 ahead = monster().transform().forward();
  // The horizontal speed along the monster's facing. Facing (0, 0, 1), a velocity of (0, 3, 8)
  // gives 8, and the upward part does not count.
  EXPECT_GT(v.x * ahead.x + v.z * ahead.z, 5.0f) << "thrown the way the monster faces";
}

TEST_F(MonsterForm, AWheelTurnsTheSameAngleEveryFrameAlsoPausedAndOnlyTheHoldStopsIt) {
  playLevel(1);
  frames(1);
  GameObject& wheel = world().createObject("Wheel");
  auto& w = wheel.addComponent<WheelRotation>();
  const float step = w.speed * WheelRotation::kDegreesPerSpeed;
  ASSERT_GT(step, 0.0f);
  // Gives the degrees turned in one frame, whatever the axis. The sign of w is dropped because a
  // quaternion and its negative are the same rotation, and the cap at 1 keeps rounding from giving
  // acos a value it has no answer for.
  auto angleAfter = [&](double dt, double scale) {
    engine.time().setTimeScale(scale);
    const Quat before = wheel.transform().localRotation;
    engine.frame(dt);
    const Quat turn = glm::inverse(before) * wheel.transform().localRotation;
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(turn.w))));
  };
  EXPECT_NEAR(angleAfter(1.0 / 60.0, 1.0), step, 1e-2f);
  EXPECT_NEAR(angleAfter(1.0 / 20.0, 1.0), step, 1e-2f) << "per frame, not per second";
  EXPECT_NEAR(angleAfter(1.0 / 60.0, 0.001), step, 1e-2f) << "the pause screen";
  // A scale of 0.001 still turned the wheel by the full step, so it is this particular value that
  // stops it, not slow time as such.
  EXPECT_NEAR(angleAfter(1.0 / 60.0, WheelRotation::kHeldTimeScale), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace cb::test
