// CPU particles: a burst throws its count, a stream its rate, both die by their lifetime,
// a cap holds a runaway stream, every live particle of the scene goes into the frame's one
// batch, and a seed throws the same particles every run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/frame_collector.h"
#include "engine/render/particle_effect.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class ParticleTest : public EngineTest {
 protected:
  ParticleEffect& effect(Vec3 at = Vec3(0.0f, 1.0f, 0.0f)) {
    GameObject& o = world().createObject("Effect");
    o.transform().setPosition(at);
    return o.addComponent<ParticleEffect>();
  }
  std::size_t batched() {
    FrameView frame;
    addParticles(world(), frame);
    return frame.particles.size();
  }
};

// Play throws the whole burst at once, so the count and the starting places are checked before any
// time passes. The two waits then bracket the lifetimes: after 0.2 s even the shortest, 0.3 s, is
// still running, and after 0.55 s in all the longest, 0.5 s, has ended.
TEST_F(ParticleTest, ABurstThrowsItsCountFromItsPlaceAndAllAreGoneAfterTheirLifetime) {
  ParticleEffect& e = effect({3, 1, 4});
  e.burstCount = 25;
  e.lifetimeMin = 0.3f;
  e.lifetimeMax = 0.5f;
  frames(1);
  EXPECT_EQ(e.particles().size(), 0u) << "nothing before Play";
  e.Play();
  ASSERT_EQ(e.particles().size(), 25u);
  for (const Particle& p : e.particles()) EXPECT_LT(glm::length(p.position - Vec3(3, 1, 4)), 0.1f);
  seconds(0.2);
  EXPECT_EQ(e.particles().size(), 25u);
  seconds(0.35);
  EXPECT_EQ(e.particles().size(), 0u);
}

TEST_F(ParticleTest, AStreamThrowsItsRateForItsDurationAndACapHoldsIt) {
  ParticleEffect& smoke = effect();
  smoke.burstCount = 0;
  smoke.emitRate = 30.0f;
  smoke.emitDuration = 1.0f;
  // Lives of 5 s outlast the 2 s run, so nothing dies and the live count equals the number thrown:
  // 30 a second for 1 s is 30, give or take 2 for how the frames fall.
  smoke.lifetimeMin = smoke.lifetimeMax = 5.0f;
  smoke.Play();
  seconds(2.0);
  EXPECT_NEAR(static_cast<double>(smoke.particles().size()), 30.0, 2.0);
  EXPECT_FALSE(smoke.isPlaying());

  ParticleEffect& fire = effect();
  fire.burstCount = 0;
  fire.emitRate = 1000.0f;
  fire.lifetimeMin = fire.lifetimeMax = 5.0f;
  // Without the cap about 1000 would be alive after the second, as none dies within it. A full
  // effect still counts as playing.
  fire.maxParticles = 40;
  fire.Play();
  seconds(1.0);
  EXPECT_EQ(fire.particles().size(), 40u);
  EXPECT_TRUE(fire.isPlaying());
}

TEST_F(ParticleTest, EveryLiveParticleOfEveryShownEffectGoesIntoOneBatch) {
  ParticleEffect& a = effect();
  a.burstCount = 12;
  ParticleEffect& b = effect();
  b.burstCount = 7;
  ParticleEffect& hidden = effect();
  hidden.burstCount = 5;
  a.Play();
  b.Play();
  hidden.Play();
  // Switched off only after Play, so its 5 particles already exist and the batch has to leave them
  // out: 12 + 7 = 19, not 24.
  hidden.gameObject().setActive(false);
  EXPECT_EQ(batched(), 19u);
  // Faded colour and size follow the age.
  a.simulate(0.0f);
  // No time has passed since Play, so this particle has age zero and must show the starting colour
  // and size exactly.
  const Particle& p = a.particles().front();
  EXPECT_FLOAT_EQ(a.colorOf(p).a, a.colorStart.a);
  EXPECT_FLOAT_EQ(a.sizeOf(p), a.sizeStart);
}

TEST_F(ParticleTest, ACopyThatPlaysOnWakingBurstsOnceAndClearsItselfAway) {
  GameObject& tmpl = world().createTemplate("Blood");
  auto& e = tmpl.addComponent<ParticleEffect>();
  e.burstCount = 9;
  e.lifetimeMin = e.lifetimeMax = 0.3f;
  e.playOnAwake = true;
  e.removeWhenDone = true;
  ObjectRef copy = world().instantiate(tmpl.ref(), Vec3(1, 1, 1), Quat(1, 0, 0, 0));
  frames(1);
  // Nine rather than eighteen: the copy played on waking, the template did not.
  EXPECT_EQ(batched(), 9u);
  seconds(0.5);
  EXPECT_EQ(copy.get(), nullptr) << "the spent copy stayed";
  EXPECT_NE(tmpl.ref().get(), nullptr) << "the template went with it";
}

// Each call builds its own engine, so only the seed can make two results differ. Positions are
// read after 0.2 s of flight, which brings the thrown velocities into the comparison too.
std::vector<Vec3> thrown(std::uint64_t seed) {
  Engine engine(std::make_unique<MemoryPreferenceStore>(), seed);
  GameObject& o = engine.world().createObject("Effect");
  auto& e = o.addComponent<ParticleEffect>();
  e.burstCount = 10;
  e.Play();
  engine.runSeconds(0.2, kFrame);
  std::vector<Vec3> out;
  for (const Particle& p : e.particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleDeterminism, TheSameSeedThrowsTheSameParticles) {
  Log::setEcho(false);
  EXPECT_EQ(thrown(42), thrown(42));
  // Guards the line above: an effect that ignored the seed, or threw nothing, would pass the
  // equality alone.
  EXPECT_NE(thrown(42), thrown(43));
}

}  // namespace
}  // namespace cb::test
