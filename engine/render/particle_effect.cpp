/*
 * Throws, moves and retires the particles of one effect. Play and the stream in simulate both
 * create them through Emit, which draws directions, speeds and lifetimes from the random source.
 * Each update runs simulate with the frame's time: live particles age and move first, expired ones
 * go, and only then are new ones thrown, so a new particle stays at its starting point until the
 * next step.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {
namespace {

float lerp(float a, float b, float w) { return a + (b - a) * w; }

}  // namespace

void ParticleEffect::Play() {
  playing_ = true;
  playedOnce_ = true;
  played_ = 0.0f;
  owed_ = 0.0f;
  Emit(burstCount);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Emit(int count) {
  if (count <= 0) return;
  GameObject* owner = object().get();
  if (!owner) return;
  Random& random = this->random();
  const Vec3 origin = owner->transform().position() + offset;
  for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
    // A direction on the sphere, pulled towards up by `upward`.
    const float yaw = random.rangeFloat(0.0f, 6.2831853f);
    // Height is drawn evenly between a floor and 1: upward 0.5 gives 0..1, the upper half only,
    // and upward 1 leaves y = 1 and r = 0, straight up.
    const float y = random.rangeFloat(-1.0f + 2.0f * std::clamp(upward, 0.0f, 1.0f), 1.0f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const Vec3 dir(r * std::cos(yaw), y * flatten, r * std::sin(yaw));
    const float speed = random.rangeFloat(speedMin, speedMax);
    Particle p;
    p.position = origin + Vec3(std::cos(yaw), 0.0f, std::sin(yaw)) * random.rangeFloat(0.0f, spawnRadius);
    p.velocity = dir * speed;
    // The floor keeps the divisions by lifetime in sizeOf and colorOf away from zero.
    p.lifetime = std::max(0.02f, random.rangeFloat(lifetimeMin, lifetimeMax));
    particles_.push_back(p);
  }
}

float ParticleEffect::sizeOf(const Particle& p) const { return lerp(sizeStart, sizeEnd, p.age / p.lifetime); }

Vec4 ParticleEffect::colorOf(const Particle& p) const {
  const float w = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return colorStart + (colorEnd - colorStart) * w;
}

void ParticleEffect::simulate(float dt) {
  if (!(dt > 0.0f)) return;
  // Clamped so a long step cannot reverse the motion: drag 3 over 0.5 s would give -0.5, and stops
  // the particle instead.
  const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    // The street stops what falls on it.
    if (p.position.y < 0.02f && p.velocity.y < 0.0f) {
      p.position.y = 0.02f;
      p.velocity = Vec3(p.velocity.x * 0.3f, 0.0f, p.velocity.z * 0.3f);
    }
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && emitRate <= 0.0f) playing_ = false;  // a burst is over once it is thrown
  if (!playing_) return;
  played_ += dt;
  if (emitDuration > 0.0f && played_ > emitDuration) {
    playing_ = false;
    return;
  }
  // The fraction carries over between steps: 30 per second at 1/60 s owes 0.5, so one is thrown
  // every second step. Whole particles that Emit cannot fit under maxParticles are dropped, not
  // owed.
  owed_ += emitRate * dt;
  const int now = static_cast<int>(owed_);
  owed_ -= static_cast<float>(now);
  Emit(now);
}

void ParticleEffect::start() {
  if (playOnAwake) Play();
}

void ParticleEffect::update() {
  GameObject* owner = object().get();
  if (!owner) return;
  simulate(static_cast<float>(owner->world().time().deltaTime()));
  // playedOnce_ keeps an effect still waiting for its first Play from removing its object; Emit
  // alone does not set it.
  if (removeWhenDone && playedOnce_ && !playing_ && particles_.empty()) owner->world().destroy(owner->ref());
}

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
  t.op("Play", &ParticleEffect::Play)
      .op("Stop", &ParticleEffect::Stop)
      .op("Emit", &ParticleEffect::Emit)
      .field("burstCount", &ParticleEffect::burstCount)
      .field("emitRate", &ParticleEffect::emitRate)
      .field("playOnAwake", &ParticleEffect::playOnAwake)
      .field("removeWhenDone", &ParticleEffect::removeWhenDone)
      .getter("isPlaying", [](const ParticleEffect& e) { return e.isPlaying(); })
      .getter("liveParticles", [](const ParticleEffect& e) { return static_cast<int>(e.particles().size()); });
}

}  // namespace cb
