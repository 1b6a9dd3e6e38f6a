#pragma once
// A CPU particle effect on an object: bursts at the object's place, or a steady stream
// while it plays (smoke over a wreck). Particles live in world space, so they stay where
// they were thrown when the object moves on. Directions and speeds come from the engine's
// random source, so a seeded run throws the same particles. The renderer gathers every
// live particle of the scene into one batch.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_math.h"

namespace cb {

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleEffect : public ComponentOf<ParticleEffect> {
 public:
  static constexpr const char* kTypeName = "ParticleEffect";

  int burstCount = 20;         // thrown at once by Play
  float emitRate = 0.0f;       // per second while playing; 0 for a burst only
  float emitDuration = 0.0f;   // seconds the stream runs after Play; 0 keeps it going
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
  float speedMin = 1.0f, speedMax = 3.0f;
  float upward = 0.5f;         // 0 throws all round, 1 straight up
  float flatten = 1.0f;        // 1 keeps the vertical speed, 0 spreads it flat (dust, cracks)
  float gravity = -9.8f;       // metres per second squared, along y
  float drag = 0.0f;           // share of speed lost per second
  float spawnRadius = 0.05f;   // particles start within this of the object
  Vec3 offset{0.0f};           // from the object's position
  float sizeStart = 0.12f, sizeEnd = 0.04f;
  Vec4 colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
  bool playOnAwake = false;
  // Removes its object once it has played and its last particle is gone: for copies thrown
  // where a blow lands, which nothing else cleans up.
  bool removeWhenDone = false;
  std::size_t maxParticles = 256;  // what a runaway stream is held to

  void Play();
  void Stop();  // ends the stream; live particles fade out as they would
  void Emit(int count);
  bool isPlaying() const { return playing_; }

  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle at its age.
  float sizeOf(const Particle& p) const;
  Vec4 colorOf(const Particle& p) const;

  // Plays `dt` seconds; the frame update calls it with the scaled frame time.
  void simulate(float dt);

  void start() override;
  void update() override;

  static void describe(TypeBuilder<ParticleEffect>& t);

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool playedOnce_ = false;
  float played_ = 0.0f;
  float owed_ = 0.0f;  // stream particles not yet thrown
};

}  // namespace cb
