// One headless gameplay frame of a street fight: 40, 80 or 160 fighters fighting (the hero
// and the enemies around it, chasing, striking and being struck) and the city's 10 traffic
// cars, with physics, navigation, animators and every component; and the physics step of
// that fight alone. Budgets: the 40-fighter frame within 0.34 ms, the 160-fighter frame
// within 4.5 times the 40-fighter one. The fight goes on however long the run: the level's
// countdown is stopped and the hero cannot fall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/character/character_health.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/health_controller.h"
#include "game/combat/monster_player.h"
#include "game/combat/throwing_car_module.h"
#include "game/combat/navmesh_movement_traffic.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/game_timer.h"
#include "game/game_setup.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kHeroHealth = 1e6f;

// Level 10 with enemies added round the hero up to `fighters`, three seconds into the
// brawl. The hero stands its ground for the whole run: blows land but never end the level,
// and the countdown that would end it is stopped.
struct StreetFight {
  std::unique_ptr<Engine> engine;
  ObjectRef hero;
};

StreetFight stageStreetFight(int fighters) {
  Log::setEcho(false);
  StreetFight fight;
  fight.engine = std::make_unique<Engine>(std::make_unique<MemoryPreferenceStore>(), 5);
  Engine& engine = *fight.engine;
  setUpGame(engine);
  gameState(engine).Level_No = 10;
  engine.prefs().setInt(PrefKeys::SelectedPlayer, 0);
  engine.scenes().loadNow("Gameplay");
  engine.frame(kFrame);

  World& world = engine.world();
  GameObject* hero = gameState(engine).gameplayHandler->chosenHero();
  hero->getComponent<CharacterHealth>()->currentHealth = kHeroHealth;
  const Vec3 centre = hero->transform().position();
  std::vector<ObjectRef> enemies = world.findAllWithTag("Enemy");
  const ObjectRef kinds[] = {world.findByName("Gangster", true), world.findByName("Fighter", true),
                             world.findByName("Brawler", true)};
  for (int i = 0; static_cast<int>(enemies.size()) + 1 < fighters; ++i) {
    const float angle = static_cast<float>(i) * 0.7f;
    const float radius = 3.0f + static_cast<float>(i % 5) * 1.5f;
    const Vec3 at = centre + Vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    enemies.push_back(world.instantiate(kinds[i % 3], at, kIdentityRotation));
  }
  // Everyone closes in and the fight is on before the frames are counted.
  for (const ObjectRef& e : enemies) {
    if (GameObject* o = e.get()) o->transform().setPosition(centre + (o->transform().position() - centre) * 0.3f);
  }
  if (GameTimer* clock = gameState(engine).gameplayHandler->countdown()) clock->setEnabled(false);
  engine.runSeconds(3.0, kFrame);

  fight.hero = hero->ref();
  return fight;
}

void BM_StreetFightFrame(benchmark::State& state) {
  StreetFight fight = stageStreetFight(static_cast<int>(state.range(0)));
  Engine& engine = *fight.engine;
  World& world = engine.world();
  GameObject* hero = fight.hero.get();
  if (!hero) {
    state.SkipWithError("the hero is gone before the fight");
    return;
  }
  const Ref<CharacterHealth> health(hero->getComponent<CharacterHealth>());
  float taken = 0.0f;
  for (auto _ : state) {
    engine.frame(kFrame);
    // Topped up every frame: however long the run, the hero never falls.
    CharacterHealth* h = health.get();
    if (!h) break;
    taken += kHeroHealth - h->currentHealth;
    h->currentHealth = kHeroHealth;
  }
  if (!fight.hero) {
    state.SkipWithError("the hero fell while measured");
    return;
  }

  int alive = 0;
  for (const ObjectRef& e : world.findAllWithTag("Enemy")) alive += e ? 1 : 0;
  state.counters["fighters"] = alive + 1;
  state.counters["cars"] = static_cast<double>(world.findComponents<NavMeshMovementTraffic>().size());
  // Health the hero lost per second of play while measured: the fight was on.
  state.counters["hero_damage_per_s"] = taken / (static_cast<double>(state.iterations()) * kFrame);
}
BENCHMARK(BM_StreetFightFrame)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

// One physics step of the same fight: every body, fist, foot, car and area blow in it.
void BM_StreetFightPhysicsStep(benchmark::State& state) {
  StreetFight fight = stageStreetFight(static_cast<int>(state.range(0)));
  PhysicsWorld& physics = PhysicsWorld::of(*fight.engine);
  for (auto _ : state) physics.step();
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_StreetFightPhysicsStep)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

// A monster level's frame: level 15's six enemies round the monster, the monster jumping
// among them again and again (each jump's cracks waiting out their seconds) and a thrown
// car always in flight, against the same 0.4 ms.
void BM_MonsterLevelFrame(benchmark::State& state) {
  Log::setEcho(false);
  Engine engine(std::make_unique<MemoryPreferenceStore>(), 5);
  setUpGame(engine);
  gameState(engine).Level_No = 15;
  engine.prefs().setInt(PrefKeys::SelectedPlayer, 0);
  engine.scenes().loadNow("Gameplay");
  engine.frame(kFrame);
  World& world = engine.world();
  GameplayHandler& director = *gameState(engine).gameplayHandler.get();
  director.ActiveNewMonster();
  engine.frame(kFrame);
  GameObject* monster = director.MonsterPlayer.get();
  ThrowingCarModule* car = world.findComponent<ThrowingCarModule>();
  if (!monster || !car) {
    state.SkipWithError("no monster or no throwable car on the level");
    return;
  }
  monster->getComponent<CharacterHealth>()->currentHealth = kHeroHealth;
  const Vec3 centre = monster->transform().position();
  int n = 0;
  for (const ObjectRef& e : world.findAllWithTag("Enemy")) {
    GameObject* o = e.get();
    if (!o) continue;
    const float angle = 1.05f * static_cast<float>(n++);
    o->transform().setPosition(centre + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 2.0f);
    // They stand their ground for the whole run: the crush lowers them, nothing ends them.
    o->getComponent<CharacterHealth>()->currentHealth = kHeroHealth;
    o->getComponent<HealthController>()->power = kHeroHealth;
  }
  Rigidbody* carBody = car->gameObject().getComponent<Rigidbody>();
  auto throwCar = [&] {
    car->gameObject().transform().setPosition(monster->transform().position() + Vec3(0.0f, 5.0f, 0.0f));
    carBody->isKinematic = false;
    carBody->setVelocity(monster->transform().forward() * 16.0f + Vec3(0.0f, 5.0f, 0.0f));
    car->thisCarIsThrown = true;
  };
  throwCar();
  engine.runSeconds(2.0, kFrame);
  std::int64_t frame = 0;
  std::size_t cracks = 0;
  for (auto _ : state) {
    const std::int64_t beat = frame++ % 90;
    if (beat == 0) {
      Input::of(engine).setButton("Jump", true);
      throwCar();
    } else if (beat == 1) {
      Input::of(engine).setButton("Jump", false);
    }
    engine.frame(kFrame);
    cracks = std::max(cracks, monster->getComponent<MonsterPlayer>()->runningSequences());
  }
  state.counters["cracks_waiting_at_most"] = static_cast<double>(cracks);
  state.counters["enemies"] = n;
}
BENCHMARK(BM_MonsterLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
