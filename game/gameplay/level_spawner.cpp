/*
 * Sets up a level from its details resource as the object wakes: resets the shared counters,
 * switches on the selected hero and moves him to his marker, counts the enemies, spawns a copy of
 * the template at each enemies marker, then opens the finish and passes on the story. A failure on
 * the way returns early, so the later steps are skipped while the earlier ones stay in force.
 */
#include "game/gameplay/level_spawner.h"

#include <string>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/combat/health_controller.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/instructions.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/game_state.h"

namespace cb {

void LevelSpawner::awake() {
  hud = world().findComponent<GameSystem>(true);
  // The resets come before Spawning(), which fills in the total and may switch the finish back on;
  // run afterwards they would wipe its work.
  gameState(*this).constants.levelComplete = false;
  gameState(*this).constants.isEscapeLevel = false;
  if (GameObject* f = finish.get()) f->setActive(false);
  gameState(*this).constants.enemiesKilled = 0;
  gameState(*this).constants.totalEnemies = 0;
  Spawning();
}

void LevelSpawner::Spawning() {
  levelDef = loadLevelDetails(Resources::of(engine()), gameState(*this).Level_No);

  const int index = prefs().getInt(PrefKeys::SelectedPlayer, 0);
  // The saved index may not fit this scene, so it is range-checked first; a negative one would
  // turn into a huge size_t in the cast.
  GameObject* hero = index >= 0 && static_cast<std::size_t>(index) < Player.size()
                         ? Player[static_cast<std::size_t>(index)].get()
                         : nullptr;
  if (!hero) {
    log().error("level spawner: \"SelectedPlayer\" " + std::to_string(index) + " is not a hero of the scene");
    return;
  }
  // Switched on before the details are checked, so a level without them still has a hero, standing
  // where the scene put him.
  hero->setActive(true);
  if (!levelDef) return;  // the loader said why
  hero->transform().setPosition(levelDef->player.position);
  hero->transform().setRotation(quatFromEulerDegrees(levelDef->player.rotationDegrees));

  const LevelDetailsData& d = *levelDef;
  // All six lists must be present, though an empty one is fine and adds 0 to the total.
  if (!d.gangsters || !d.enemies || !d.monster || !d.aliens || !d.hero || !d.fighter) {
    log().error("level spawner: level " + std::to_string(gameState(*this).Level_No) +
               " details lack one of the counted marker lists; no enemies counted");
    return;
  }
  gameState(*this).constants.totalEnemies = static_cast<int>(d.gangsters->size() + d.enemies->size() + d.monster->size() +
                                             d.aliens->size() + d.hero->size() + d.fighter->size());

  World& world = this->world();
  for (const MarkerData& marker : *d.enemies) {
    ObjectRef spawned = world.instantiate(Enemy, {0, 0, 0}, kIdentityRotation);
    GameObject* enemy = spawned.get();
    if (!enemy) {
      log().error("level spawner: no enemy template to spawn");
      return;
    }
    enemy->transform().setPosition(marker.point.position);
    enemy->transform().setRotation(quatFromEulerDegrees(marker.point.rotationDegrees));
    // The marker's health replaces the template's own power; a copy without the component is still
    // spawned.
    if (auto* health = enemy->getComponent<HealthController>()) health->power = marker.health;
  }

  if (d.finish) {
    if (GameObject* f = finish.get()) {
      f->transform().setPosition(d.finish->position);
      f->setActive(true);
    }
  }
  if (instructions* story = ins.get()) story->mainString = d.mainString;
}

void LevelSpawner::describe(TypeBuilder<LevelSpawner>& t) {
  t.op("Spawning", &LevelSpawner::Spawning)
      .field("Player", &LevelSpawner::Player)
      .field("Enemy", &LevelSpawner::Enemy)
      .field("hud", &LevelSpawner::hud)
      .field("finish", &LevelSpawner::finish)
      .field("ins", &LevelSpawner::ins)
      .getter("hasLevelDef", [](const LevelSpawner& s) { return s.levelDef.has_value(); });
}

}  // namespace cb
