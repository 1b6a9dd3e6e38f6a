// What a fight shows and sounds like on top of the poses: sparks and a thud when a blow
// lands, dust where the hero lands, and a wreck that keeps burning.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_effect.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/fighter_animator_controllers.h"
#include "game/combat/health_controller.h"
#include "game/presentation/fight_effects.h"
#include "game/presentation/fight_feedback.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

class FightFeedbackTest : public GameTest {
 protected:
  // Tests start inside a running level, so its own fighters, effects and sounds are present and
  // may move while frames pass.
  FightFeedbackTest() {
    playLevel(1);
    frames(2);
  }
  // Picks the first active object tagged as the player, since an inactive one may carry the tag
  // too. Returns null when none is active, so callers assert on it before use.
  GameObject* shownHero() {
    for (ObjectRef r : world().findAllWithTag("Player")) {
      if (r.get() && r.get()->activeInHierarchy()) return r.get();
    }
    return nullptr;
  }
  // Sums over the particle effects of the whole world, not one fighter's, so a test either
  // compares with a count taken earlier or expects the scene to be empty.
  std::size_t liveParticles() {
    std::size_t n = 0;
    for (const ParticleEffect* e : world().findComponents<ParticleEffect>()) n += e->particles().size();
    return n;
  }
};

TEST_F(FightFeedbackTest, ABlowLandingThrowsSparksAtTheHeadAndThuds) {
  GameObject* enemy = world().findWithTag("Enemy").get();
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(enemy->getComponent<FightFeedback>(), nullptr);
  const std::size_t before = liveParticles();
  // The flag is raised directly, with no damage dealt: the feedback answers the animator's flag
  // going up, not the health.
  enemy->getComponent<Animator>()->SetBool("isGettingHit", true);
  frames(1);
  EXPECT_GT(liveParticles(), before);
  const auto* thud = find("FightSounds/Blow")->getComponent<AudioSource>();
  EXPECT_TRUE(thud->isPlaying());
  // Held on, the flag throws nothing more; the sparks die away.
  seconds(1.0);
  EXPECT_EQ(liveParticles(), before);
}

// A landed blow reads on the figures: the struck one flashes, and only a heavy blow shakes
// the view.
TEST_F(FightFeedbackTest, ALandedBlowFlashesAndShakesOnlyWhenHeavy) {
  struct Case {
    const char* name;
    const char* move;  // what the hero is swinging as the blow lands
    bool heavy;
  };
  for (const Case c : {Case{"punch", "punchR", false}, Case{"kick", "kickL", true}}) {
    SCOPED_TRACE(c.name);
    GameObject* hero = shownHero();
    GameObject* enemy = world().findWithTag("Enemy").get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    // A raised flag does not say who struck, so the scene has to: the enemy stands 1 m from the
    // hero, who is already in the swing when the flag goes up.
    enemy->transform().setPosition(hero->transform().position() + Vec3(0.0f, 0.0f, 1.0f));
    auto* struck = enemy->getComponent<FightFeedback>();
    auto* striker = hero->getComponent<FightFeedback>();
    ASSERT_NE(struck, nullptr);
    ASSERT_NE(striker, nullptr);
    // Play enters the state at once, where a trigger would wait for the animator's next step.
    hero->getComponent<Animator>()->Play(c.move);
    enemy->getComponent<Animator>()->SetBool("isGettingHit", true);
    frames(1);
    EXPECT_GT(struck->flash(), 0.5f);
    frames(3);
    // The flash belongs to the struck fighter but the shake is read from the striker, a few frames
    // after the blow.
    EXPECT_EQ(striker->shake() > 0.0f, c.heavy);
    seconds(0.5);
    // Exact zeros are expected, so both values must reach zero within the half second and not
    // merely fade towards it.
    EXPECT_EQ(struck->flash(), 0.0f);
    EXPECT_EQ(striker->shake(), 0.0f);
    // The feedback answers the flag's rise, so it must drop and be seen low for two frames before
    // the kick case can raise it again.
    enemy->getComponent<Animator>()->SetBool("isGettingHit", false);
    frames(2);
  }
}

// A blow that meets the closed guard right after a hit reads differently: a puff and a dull
// knock, no flash and no hit-stop of its own.
TEST_F(FightFeedbackTest, ABlowOnAClosedGuardIsWardedOffNotLanded) {
  GameObject* enemy = world().findWithTag("Enemy").get();
  ASSERT_NE(enemy, nullptr);
  auto* health = enemy->getComponent<HealthController>();
  auto* feedback = enemy->getComponent<FightFeedback>();
  ASSERT_NE(health, nullptr);
  health->HealthDeduct(10.0f);
  frames(1);
  EXPECT_EQ(feedback->wardsShown(), 0) << "a landed blow is no ward";
  // The wait is bounded on both sides: long enough for the first blow's flash to reach zero, which
  // the last check needs, and short enough that the gate is still closed when the second blow
  // comes.
  seconds(0.3);
  const float power = health->power;
  health->HealthDeduct(10.0f);
  frames(1);
  EXPECT_FLOAT_EQ(health->power, power) << "the gate swallows it";
  EXPECT_EQ(feedback->wardsShown(), 1);
  EXPECT_TRUE(find("FightSounds/Ward")->getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(feedback->flash(), 0.0f);
}

TEST_F(FightFeedbackTest, ASwingAtNobodyOnlyWhooshes) {
  GameObject* hero = shownHero();
  ASSERT_NE(hero, nullptr);
  auto* feedback = hero->getComponent<FightFeedback>();
  hero->getComponent<Animator>()->SetTrigger("kickR");
  // The kick runs with nobody's hit flag raised by the test. Checking after each frame catches a
  // shake or flash that would have faded by the end.
  for (int i = 0; i < 40; ++i) {
    frames(1);
    ASSERT_EQ(feedback->shake(), 0.0f);
    ASSERT_EQ(feedback->flash(), 0.0f);
  }
}

TEST_F(FightFeedbackTest, AnEnemysOwnBleedingShowsAtItsMouthAndClearsAway) {
  GameObject* enemy = world().findWithTag("Enemy").get();
  ASSERT_NE(enemy, nullptr);
  auto* ai = enemy->getComponent<EnemyAI>();
  ASSERT_NE(ai, nullptr);
  ASSERT_NE(ai->WhenHit.get(), nullptr) << "no blood given to the enemy's behaviour";
  const std::size_t before = world().objectCount();
  ai->bloodsplatter();
  frames(1);
  // The mouth is read after the frame has run, because the enemy may have moved during it.
  const Vec3 mouth = ai->mouth.get()->transform().position();
  std::size_t near = 0;
  for (const ParticleEffect* e : world().findComponents<ParticleEffect>()) {
    for (const Particle& p : e->particles()) near += glm::length(p.position - mouth) < 0.5f ? 1 : 0;
  }
  EXPECT_GT(near, 10u);
  seconds(2.0);
  // An upper bound is used because other objects may also leave the scene during these two
  // seconds.
  EXPECT_LE(world().objectCount(), before) << "the blood's copy stayed in the scene";
}

TEST_F(FightFeedbackTest, TheHeroLandingKicksUpDustOnceAndAFallIsHeard) {
  GameObject* hero = shownHero();
  ASSERT_NE(hero, nullptr);
  Animator* moves = hero->getComponent<Animator>();
  // A real jump: the hero's motor drives "OnGround" from where the hero stands.
  input().setButton("Jump", true);
  frames(1);
  input().setButton("Jump", false);
  input().endFrame();
  // Ten frames later the hero is off the ground, and the empty particle count shows that taking
  // off raises no dust.
  frames(10);
  ASSERT_FALSE(moves->GetBool("OnGround"));
  EXPECT_EQ(liveParticles(), 0u);
  // Stops on the very frame of landing, so the dust and the sound are checked as they begin. The
  // limit of 150 frames keeps a hero who never lands from hanging the test.
  for (int f = 0; f < 150 && !moves->GetBool("OnGround"); ++f) frames(1);
  ASSERT_TRUE(moves->GetBool("OnGround"));
  EXPECT_GT(liveParticles(), 0u);
  EXPECT_TRUE(find("FightSounds/Landing")->getComponent<AudioSource>()->isPlaying());
  moves->SetBool("isDead", true);
  frames(1);
  EXPECT_TRUE(find("FightSounds/Death")->getComponent<AudioSource>()->isPlaying());
}

TEST_F(FightFeedbackTest, TheSpecialAttackBurstsAndCracksTheStreetWhenItsBlowOpensOnce) {
  GameObject* hero = shownHero();
  ASSERT_NE(hero, nullptr);
  hero->getComponent<Animator>()->SetTrigger("SpecialAttack");
  // The clock stops 0.1 s short of the blow, and the next 0.15 s carries it to 0.05 s past, so the
  // two counts stand on either side of the slam.
  seconds(HeroMoves::kSpecial.strikeStart - 0.1);
  EXPECT_EQ(liveParticles(), 0u) << "nothing before the slam";
  seconds(0.15);
  const std::size_t slam = liveParticles();
  EXPECT_GT(slam, 100u);
  EXPECT_TRUE(find("FightSounds/Crack")->getComponent<AudioSource>()->isPlaying());
  seconds(0.3);
  // By now the burst can only be thinning out, so a higher count would mean new particles were
  // thrown.
  EXPECT_LE(liveParticles(), slam) << "a second slam in the same swing";
}

TEST_F(FightFeedbackTest, AWreckBurnsWhereItStandsForAsLongAsItStays) {
  CombatEffects fx = buildCombatEffects(world());
  GameObject& wreck = world().createObject("Wreck");
  wreck.transform().setPosition(Vec3(10, 0, 10));
  setBurning(world(), wreck, fx.wreckFire);
  // Five seconds let the fire build up to a steady count, which the later check uses as its
  // measure.
  seconds(5.0);
  const std::size_t burning = liveParticles();
  EXPECT_GT(burning, 20u);
  for (const ParticleEffect* e : world().findComponents<ParticleEffect>()) {
    // Height is left out of the distance, so flames and smoke may rise freely but must stay within
    // 6 m of the wreck along the ground.
    for (const Particle& p : e->particles()) EXPECT_LT(glm::length(Vec2(p.position.x - 10, p.position.z - 10)), 6.0f);
  }
  seconds(30.0);
  // Half the earlier count is enough, as the number of live particles varies from moment to
  // moment.
  EXPECT_GT(liveParticles(), burning / 2) << "the fire went out";
  world().destroy(wreck.ref());
  seconds(4.0);
  // Destroying the wreck must stop the fire, and four seconds must outlast the particles already
  // in the air.
  EXPECT_EQ(liveParticles(), 0u);
}

TEST_F(FightFeedbackTest, AWreckTheTrafficLeavesGoesUpAndThenBurnsOnlyOnce) {
  GameObject& wreck = world().createObject("CarWreck");
  // Nothing here calls setBurning(): the tag alone has to make the running level notice the wreck
  // and set it alight.
  wreck.setTag("Wreck");
  wreck.transform().setPosition(Vec3(5, 0, 5));
  seconds(0.5);
  const auto fires = [&] {
    int n = 0;
    // A child id whose object is gone resolves to null and is not counted, so this gives the fires
    // still in the world.
    for (ObjectId id : wreck.transform().children()) n += world().object(id) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(fires(), 1) << "the wreck should carry one fire";
  EXPECT_GT(liveParticles(), 30u) << "no blast";
  seconds(2.0);
  EXPECT_EQ(fires(), 1) << "a second fire on the same wreck";
}

}  // namespace
}  // namespace cb::test
