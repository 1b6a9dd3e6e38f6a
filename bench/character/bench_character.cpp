// One step of the hero's motor (the ground ray, the capsule's moves, the animator's
// parameters; budget: a small share of the 0.4 ms headless frame, about 20 us): a walker running in a circle through a block of the city
// (buildings it slides along, a kerb it climbs and walks off) with 40 other fighters'
// capsules about, so every sweep has company in the broadphase.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_builder.h"
#include "engine/character/third_person_motor.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_preference_store.h"

namespace {

using namespace cb;

GameObject& capsuleFighter(World& w, const char* name, Vec3 at) {
  GameObject& f = w.createObject(name);
  f.transform().setPosition(at);
  auto& c = f.addComponent<CapsuleCollider>();
  c.radius = 0.35f;
  c.height = 1.8f;
  c.center = Vec3(0.0f, 0.9f, 0.0f);
  f.addComponent<Rigidbody>().isKinematic = true;
  return f;
}

void box(World& w, Vec3 centre, Vec3 size) {
  GameObject& b = w.createObject("Block");
  b.transform().setPosition(centre);
  b.addComponent<BoxCollider>().size = size;
}

void BM_MotorStep(benchmark::State& state) {
  Engine engine{std::make_unique<MemoryPreferenceStore>()};
  PhysicsWorld& physics = PhysicsWorld::of(engine);
  physics.addGroundPlane(0.0f);
  World& w = engine.world();
  for (int i = 0; i < 9; ++i) {
    const float x = static_cast<float>(i % 3) * 14.0f - 14.0f;
    const float z = static_cast<float>(i / 3) * 14.0f - 14.0f;
    box(w, Vec3(x, 0.1f, z), Vec3(11.0f, 0.2f, 11.0f));  // pavement
    box(w, Vec3(x, 6.0f, z), Vec3(8.0f, 12.0f, 8.0f));   // building
  }
  for (int i = 0; i < 40; ++i) {
    const float a = static_cast<float>(i) * 0.157f;
    capsuleFighter(w, "Enemy", Vec3(std::cos(a) * 20.0f, 0.0f, std::sin(a) * 20.0f));
  }
  GameObject& hero = capsuleFighter(w, "Hero", Vec3(7.0f, 0.0f, 0.0f));
  hero.addComponent<Animator>().controller =
      AnimatorControllerBuilder().boolParameter("OnGround", true).floatParameter("Forward").floatParameter("Turn")
          .boolParameter("Crouch").floatParameter("Jump").floatParameter("JumpLeg").state("Grounded", 0.8f).loop().build();
  auto& motor = hero.addComponent<ThirdPersonCharacter>();
  motor.readInput = false;
  engine.runFrames(2, 0.02);
  double t = 0.0;
  for (auto _ : state) {
    t += 0.02;
    const Vec3 move(std::cos(t * 0.4), 0.0f, std::sin(t * 0.4));
    motor.Move(move, false, false);
    // The world's own sync of every collider belongs to the physics step, which pays it once
    // for everyone; the motor's moves use what is synced (its own capsule is left out anyway).
  }
  benchmark::DoNotOptimize(hero.transform().position());
}
BENCHMARK(BM_MotorStep)->Unit(benchmark::kMicrosecond);

}  // namespace
