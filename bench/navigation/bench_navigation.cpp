// Navigation costs against the budgets, over the game's own city (assets/city.json): a
// scene load (navigation mesh included) within 50 ms, and a gameplay frame with 40
// fighters well under 0.4 ms.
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
#include "game/gameplay/level_data.h"
#include "game/scenes/city_navigation.h"

namespace cb {
namespace {

// The game's own city, as the gameplay scene reads it from assets/city.json.
const CityLayout& gameCityLayout() {
  static const CityLayout city = loadCityLayout(Resources());
  return city;
}

NavMeshGeometry gameCity() { return cityNavigationGeometry(gameCityLayout()); }

// The centre of road k of the city (either way; k wraps round the roads there are).
float roadCentre(int k) {
  const std::vector<float> roads = gameCityLayout().roadCentersX();
  return roads.empty() ? 0.0f : roads[static_cast<std::size_t>(k) % roads.size()];
}

// A benchmark over a city that is missing or damaged measures nothing: it says so.
bool cityReady(benchmark::State& state) {
  if (gameCityLayout().valid) return true;
  state.SkipWithError("assets/city.json is missing or damaged");
  return false;
}

void BM_BuildGameCity(benchmark::State& state) {
  Log::setEcho(false);
  if (!cityReady(state)) return;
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
  if (!cityReady(state)) return;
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
  if (!cityReady(state)) return;
  Engine engine(std::make_unique<MemoryPreferenceStore>());
  NavigationWorld& nav = NavigationWorld::of(engine);
  nav.setMesh(NavMesh::build(gameCity(), NavMeshSettings{}));
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < 40; ++i) {
    GameObject& o = engine.world().createObject("Fighter");
    o.transform().setPosition({roadCentre(i % 5), gameCityLayout().groundHeight(), roadCentre((i / 5) % 5) + (i / 25) * 2.0f});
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
        agents[i]->SetDestination({roadCentre(4 - k), gameCityLayout().groundHeight(), roadCentre(k)});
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
