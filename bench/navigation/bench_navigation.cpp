// Navigation costs against the budgets: a scene load (navigation mesh included) within
// 50 ms, and a gameplay frame with 40 fighters well under 0.4 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb {
namespace {

// The game's city: 200 m square, a 4 x 4 grid of 35 m blocks with 12 m roads.
constexpr int kBlocks = 4;
constexpr float kBlock = 35.0f;
constexpr float kRoad = 12.0f;
constexpr float kSize = kBlocks * kBlock + (kBlocks + 1) * kRoad;

NavMeshGeometry gameCity() {
  NavMeshGeometry g;
  g.groundMax = Vec3(kSize, 0.0f, kSize);
  for (int i = 0; i < kBlocks; ++i) {
    for (int j = 0; j < kBlocks; ++j) {
      const float x = kRoad + i * (kBlock + kRoad);
      const float z = kRoad + j * (kBlock + kRoad);
      g.obstacles.push_back({Vec3(x, 0.0f, z), Vec3(x + kBlock, 30.0f, z + kBlock)});
    }
  }
  return g;
}

float roadCentre(int k) { return kRoad * 0.5f + k * (kBlock + kRoad); }

void BM_BuildGameCity(benchmark::State& state) {
  Log::setEcho(false);
  NavMeshSettings settings;
  settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  const NavMeshGeometry city = gameCity();
  std::size_t polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::buildUncached(city, settings);
    polygons = mesh->polygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_BuildGameCity)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

// A reload of the same scene: hash the geometry, find it, hand back the shared mesh.
void BM_CachedGameCity(benchmark::State& state) {
  Log::setEcho(false);
  const NavMeshGeometry city = gameCity();
  const NavMeshSettings settings;
  NavMesh::clearCache();
  auto first = NavMesh::build(city, settings);
  for (auto _ : state) {
    auto mesh = NavMesh::build(city, settings);
    benchmark::DoNotOptimize(mesh);
  }
  NavMesh::clearCache();
}
BENCHMARK(BM_CachedGameCity)->Unit(benchmark::kMicrosecond);

// One crowd step with 40 agents chasing across the city, transforms written back.
void BM_CrowdUpdate40(benchmark::State& state) {
  Log::setEcho(false);
  Engine engine(std::make_unique<MemoryPreferenceStore>());
  NavigationWorld& nav = NavigationWorld::of(engine);
  nav.setMesh(NavMesh::build(gameCity(), NavMeshSettings{}));
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < 40; ++i) {
    GameObject& o = engine.world().createObject("Fighter");
    o.transform().setPosition({roadCentre(i % 5), 0.0f, roadCentre((i / 5) % 5) + (i / 25) * 2.0f});
    auto& a = o.addComponent<NavMeshAgent>();
    a.speed = 4.0f;
    agents.emplace_back(&a);
  }
  int frame = 0;
  for (auto _ : state) {
    // Fresh destinations now and then, as fighters re-target the player.
    if (frame++ % 120 == 0) {
      state.PauseTiming();
      for (std::size_t i = 0; i < agents.size(); ++i) {
        const int k = static_cast<int>((i + static_cast<std::size_t>(frame)) % 5);
        agents[i]->SetDestination({roadCentre(4 - k), 0.0f, roadCentre(k)});
      }
      state.ResumeTiming();
    }
    nav.update(1.0 / 60.0);
  }
  state.counters["placed"] = static_cast<double>(nav.placedAgentCount());
}
BENCHMARK(BM_CrowdUpdate40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
