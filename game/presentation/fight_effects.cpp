#include "game/presentation/fight_effects.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_effect.h"

namespace cb {
namespace {

struct Recipe {
  int burst;
  float rate;
  float lifeMin, lifeMax;
  float speedMin, speedMax;
  float upward;
  float flatten;
  float gravity;
  float drag;
  float sizeStart, sizeEnd;
  Vec4 colorStart, colorEnd;
  float spawnRadius;
  Vec3 offset;
};

ParticleEffect& apply(GameObject& o, const Recipe& r) {
  auto& e = o.addComponent<ParticleEffect>();
  e.burstCount = r.burst;
  e.emitRate = r.rate;
  e.lifetimeMin = r.lifeMin;
  e.lifetimeMax = r.lifeMax;
  e.speedMin = r.speedMin;
  e.speedMax = r.speedMax;
  e.upward = r.upward;
  e.flatten = r.flatten;
  e.gravity = r.gravity;
  e.drag = r.drag;
  e.sizeStart = r.sizeStart;
  e.sizeEnd = r.sizeEnd;
  e.colorStart = r.colorStart;
  e.colorEnd = r.colorEnd;
  e.spawnRadius = r.spawnRadius;
  e.offset = r.offset;
  return e;
}

ObjectRef effectTemplate(World& world, const char* name, const Recipe& r) {
  GameObject& o = world.createTemplate(name);
  apply(o, r);
  return o.ref();
}

// Blood is thrown from the head, dark red, and falls, in drops big enough to read from the
// camera's distance on a phone; sparks are bright, fast and brief.
const Recipe kBlood{32, 0, 0.45f, 0.8f, 1.2f, 3.2f, 0.1f, 1.0f, -9.8f, 0.5f, 0.2f, 0.1f,
                    {0.75f, 0.02f, 0.04f, 1.0f}, {0.35f, 0.0f, 0.02f, 0.0f}, 0.05f, {0.0f, 0.0f, 0.0f}};
const Recipe kSparks{22, 0, 0.18f, 0.4f, 2.5f, 5.5f, -0.2f, 1.0f, -4.0f, 2.0f, 0.16f, 0.04f,
                     {1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 0.03f, {0.0f, 0.0f, 0.0f}};
// The special attack: a ring of blue-white light thrown along the street.
const Recipe kSpecial{90, 0, 0.5f, 0.9f, 6.0f, 10.0f, 0.0f, 0.08f, 0.0f, 2.5f, 0.35f, 0.15f,
                      {0.55f, 0.85f, 1.0f, 0.95f}, {0.2f, 0.4f, 1.0f, 0.0f}, 0.4f, {0.0f, 0.3f, 0.0f}};
// Cracks: chips of street thrown low, grey, that lie a moment before fading.
const Recipe kCracks{40, 0, 1.0f, 1.6f, 1.5f, 4.0f, 0.6f, 0.6f, -12.0f, 1.0f, 0.14f, 0.1f,
                     {0.30f, 0.28f, 0.26f, 1.0f}, {0.20f, 0.19f, 0.18f, 0.0f}, 0.6f, {0.0f, 0.05f, 0.0f}};
const Recipe kDust{24, 0, 0.6f, 1.1f, 0.8f, 2.2f, 0.0f, 0.15f, 0.3f, 2.0f, 0.25f, 0.7f,
                   {0.72f, 0.68f, 0.60f, 0.55f}, {0.72f, 0.68f, 0.60f, 0.0f}, 0.3f, {0.0f, 0.1f, 0.0f}};
const Recipe kExplosion{70, 0, 0.4f, 1.0f, 3.0f, 9.0f, 0.1f, 1.0f, -3.0f, 2.5f, 0.6f, 0.25f,
                        {1.0f, 0.85f, 0.3f, 1.0f}, {0.7f, 0.12f, 0.02f, 0.0f}, 0.6f, {0.0f, 0.6f, 0.0f}};
const Recipe kFire{0, 40, 0.45f, 0.9f, 0.5f, 1.4f, 0.8f, 1.0f, 2.5f, 1.0f, 0.75f, 0.15f,
                   {1.0f, 0.75f, 0.2f, 0.95f}, {0.9f, 0.2f, 0.02f, 0.0f}, 0.7f, {0.0f, 0.7f, 0.0f}};
const Recipe kSmoke{0, 9, 2.0f, 3.2f, 0.3f, 0.8f, 0.9f, 1.0f, 1.2f, 0.4f, 0.5f, 1.6f,
                    {0.16f, 0.15f, 0.15f, 0.7f}, {0.30f, 0.30f, 0.30f, 0.0f}, 0.5f, {0.0f, 1.3f, 0.0f}};

float longestLife(const GameObject& o) {
  float most = 0.0f;
  for (const ParticleEffect* e : o.getComponents<ParticleEffect>()) most = std::max(most, e->lifetimeMax);
  return most;
}

}  // namespace

CombatEffects buildCombatEffects(World& world) {
  CombatEffects fx;
  fx.blood = effectTemplate(world, "BloodEffect", kBlood);
  // Blood is also copied where an enemy's mouth is by its own behaviour: the copy bursts as
  // it appears and clears itself away.
  if (auto* blood = fx.blood.get()->getComponent<ParticleEffect>()) {
    blood->playOnAwake = true;
    blood->removeWhenDone = true;
  }
  fx.sparks = effectTemplate(world, "HitSparks", kSparks);
  fx.specialBurst = effectTemplate(world, "SpecialAttackEffect", kSpecial);
  fx.cracks = effectTemplate(world, "GroundCracks", kCracks);
  fx.landingDust = effectTemplate(world, "LandingDust", kDust);
  fx.carExplosion = effectTemplate(world, "CarExplosion", kExplosion);
  GameObject& fire = world.createTemplate("WreckFire");
  apply(fire, kFire).playOnAwake = true;
  apply(fire, kSmoke).playOnAwake = true;
  fx.wreckFire = fire.ref();
  return fx;
}

void playEffectAt(World& world, ObjectRef effect, Vec3 position) {
  if (!effect.get()) return;
  ObjectRef copy = world.instantiate(effect, position, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  GameObject* o = copy.get();
  if (!o) return;
  for (ParticleEffect* e : o->getComponents<ParticleEffect>()) {
    if (!e->playOnAwake) e->Play();  // one that plays on waking bursts by itself
  }
  world.destroy(copy, static_cast<double>(longestLife(*o)) + 0.1);
}

void setBurning(World& world, GameObject& wreck, ObjectRef wreckFire) {
  if (!wreckFire.get()) return;
  ObjectRef fire = world.instantiate(wreckFire, wreck.transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (GameObject* f = fire.get()) f->transform().setParent(wreck.ref(), true);
}

}  // namespace cb
