// One physics step of a street fight: 40 fighters (upright capsules on kinematic bodies,
// walking in circles through each other and through trigger zones) and 24 boxes (12 static
// blocks, 8 crates resting on the ground, 4 trigger zones), over a ground plane.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_preference_store.h"

namespace {

using namespace cb;

// Each benchmark builds a Street of its own before its timed loop, so setup and settling stay out
// of the result and every run starts from the same layout.
struct Street {
  Engine engine{std::make_unique<MemoryPreferenceStore>()};
  // Must stay below engine: members are initialised in declaration order, and this reference is
  // taken from it.
  PhysicsWorld& physics = PhysicsWorld::of(engine);
  std::vector<GameObject*> fighters;
  double t = 0.0;

  Street() {
    physics.addGroundPlane(0.0f);
    World& w = engine.world();
    for (int i = 0; i < 40; ++i) {
      GameObject& f = w.createObject("Fighter");
      f.setTag(i == 0 ? "Player" : "Enemy");
      auto& c = f.addComponent<CapsuleCollider>();
      c.radius = 0.4f;
      c.height = 1.8f;
      c.center = Vec3(0.0f, 0.9f, 0.0f);
      f.addComponent<Rigidbody>().isKinematic = true;
      fighters.push_back(&f);
    }
    for (int i = 0; i < 24; ++i) {
      GameObject& b = w.createObject("Box");
      // Six columns and four rows, 6 m apart, centred on the origin. Box 14 is in column 2, row 2:
      // x = 12 - 15 = -3, z = 12 - 9 = 3.
      const float x = static_cast<float>(i % 6) * 6.0f - 15.0f;
      const float z = static_cast<float>(i / 6) * 6.0f - 9.0f;
      auto& c = b.addComponent<BoxCollider>();
      if (i < 12) {
        // Half of the 3 m height, so the block stands on the ground. It gets no Rigidbody, which
        // leaves it static.
        b.transform().localPosition = Vec3(x, 1.5f, z);
        c.size = Vec3(2.0f, 3.0f, 2.0f);
      } else if (i < 20) {
        b.transform().localPosition = Vec3(x, 0.5f, z);
        b.addComponent<Rigidbody>().mass = 20.0f;
      } else {
        b.transform().localPosition = Vec3(x, 1.0f, z);
        c.size = Vec3(4.0f, 2.0f, 4.0f);
        c.isTrigger = true;
      }
    }
    for (int i = 0; i < 100; ++i) step();  // crates settle
  }

  void step() {
    t += Time::kFixedStep;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      // Phases 0.157 apart spread 40 fighters over about one full turn (6.28).
      const double phase = t * 0.5 + static_cast<double>(i) * 0.157;
      // Five rings, from 4 m to 14 m. Fighter 7 walks at 4 + 2 * 2.5 = 9 m.
      const float radius = 4.0f + static_cast<float>(i % 5) * 2.5f;
      fighters[i]->transform().localPosition =
          Vec3(radius * static_cast<float>(std::cos(phase)), 0.0f, radius * static_cast<float>(std::sin(phase)));
    }
    // Runs after the moves, so the step works on this tick's positions.
    physics.step();
  }
};

void BM_PhysicsStep64Objects(benchmark::State& state) {
  Street street;
  for (auto _ : state) street.step();
  state.counters["colliders"] = static_cast<double>(street.physics.colliderCount());
}
BENCHMARK(BM_PhysicsStep64Objects);

void BM_Raycast64Objects(benchmark::State& state) {
  Street street;
  float angle = 0.0f;
  for (auto _ : state) {
    // Turning 0.1 radians a ray gives about 63 directions a circle, so the result is not the cost
    // of one lucky ray. The world itself stands still here.
    angle += 0.1f;
    benchmark::DoNotOptimize(
        street.physics.raycast(Vec3(0.0f, 1.0f, 0.0f), Vec3(std::cos(angle), 0.0f, std::sin(angle)), 30.0f));
  }
}
BENCHMARK(BM_Raycast64Objects);

void BM_OverlapSphere64Objects(benchmark::State& state) {
  Street street;
  // Neither the sphere nor the world moves, so each iteration repeats the same query.
  for (auto _ : state) benchmark::DoNotOptimize(street.physics.overlapSphere(Vec3(4.0f, 1.0f, 0.0f), 3.0f));
}
BENCHMARK(BM_OverlapSphere64Objects);

}  // namespace
