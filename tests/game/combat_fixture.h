#pragma once
// The gameplay scene with a level loaded, and handles on its fighters: the hero, the enemies
// by kind, their health, and a switch that calms every enemy brain so a test deals the blows.
#include <string>
#include <vector>

#include "engine/character/character_health.h"
#include "engine/character/melee_ai.h"
#include "engine/core/world.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "tests/game/game_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {

class CombatTest : public GameTest {
 protected:
  GameSystem& hud() { return *world().findComponent<GameSystem>(true); }
  GameObject& hero() { return *gameState(engine).gameplayHandler->chosenHero(); }
  HealthController& heroHealth() { return *hero().getComponent<HealthController>(); }

  // Spawned enemies whose name starts with `kind` ("" for all), in creation order.
  std::vector<GameObject*> enemies(const std::string& kind = "") {
    std::vector<GameObject*> out;
    for (const ObjectRef& r : world().findAllWithTag("Enemy")) {
      if (GameObject* o = r.get(); o && o->name().rfind(kind, 0) == 0) out.push_back(o);
    }
    return out;
  }
  static HealthController& health(GameObject* o) { return *o->getComponent<HealthController>(); }
  static void kill(GameObject* o) { health(o).HealthDeduct(100000.0f); }

  // The enemies stand still and never strike, so only the test's blows land.
  void calm() {
    for (GameObject* o : enemies()) {
      if (auto* ai = o->getComponent<EnemyAI>()) ai->setEnabled(false);
      if (auto* ai = o->getComponent<MeleeAI>()) ai->sightRange = 0.0f;
    }
  }
  bool shown(ObjectRef o) { return o && o->activeInHierarchy(); }
  bool completeScreen() { return shown(hud().levelCompleteScreen); }
  bool failedScreen() { return shown(hud().levelFailedScreen); }
};

}  // namespace cb::test
