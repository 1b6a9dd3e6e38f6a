#include "game/gameplay/gameplay_handler.h"

#include <string>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/game_state.h"

namespace cb {


namespace {

// Puts an object at a marker's place, then gives it the marker's facing.
bool placeAt(GameObject& object, ObjectRef marker) {
  GameObject* m = marker.get();
  if (!m) return false;
  object.transform().setPosition(m->transform().position());
  object.transform().setRotation(m->transform().rotation());
  return true;
}

}  // namespace

void GameplayHandler::awake() {
  // The previous scene's director is gone by now unless it survived the load on purpose.
  if (!gameState(*this).gameplayHandler) gameState(*this).gameplayHandler = this;
}

// The change into the monster marks the monster form to survive scene loads. It belongs to
// this level all the same: Next after the last escape opens the menu without destroying it,
// which left a monster standing in the menu and a second one in every level after (where
// the level could then not be won).
void GameplayHandler::onDestroy() { gameObject().world().destroy(MonsterPlayer); }

// A part of the scene the set-up needs: shown or hidden, or the step ends here with a line
// naming it (what ran before stays done).
bool GameplayHandler::showPart(ObjectRef part, bool shown, const char* name) {
  GameObject* o = part.get();
  if (!o) {
    log().error(std::string("level set-up: the scene has no ") + name + "; the set-up stops here");
    return false;
  }
  o->setActive(shown);
  return true;
}

void GameplayHandler::start() {
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (!director) return;
  cb::GameTimer* clock = director->countdown();
  if (!clock) {
    log().error("level set-up: the scene has no countdown (GameTimer); the set-up stops here");
    return;
  }
  clock->setEnabled(true);
  if (!showPart(Transform1, true, "Transform1")) return;
  gameState(*this).constants.levelComplete = false;
  gameState(*this).constants.isEscapeLevel = false;
  if (!showPart(finish, false, "finish")) return;
  gameState(*this).constants.enemiesKilled = 0;
  gameState(*this).constants.totalEnemies = 0;
  time().setTimeScale(1.0);
  if (!activePlayer()) return;
  if (!activeEnemy()) return;
  showPart(Timer, true, "Timer");
}

const Level* GameplayHandler::currentLevel() const {
  const int levelNo = gameState(*this).Level_No;
  if (levelNo < 1 || static_cast<std::size_t>(levelNo) > GameLevel.size()) {
    log().error("level set-up: level number " + std::to_string(levelNo) + " has no record (records 1 to " +
               std::to_string(GameLevel.size()) + ")");
    return nullptr;
  }
  return &GameLevel[static_cast<std::size_t>(levelNo - 1)];
}

cb::GameTimer* GameplayHandler::countdown() const {
  GameObject* timerObject = GameTimer.get();
  return timerObject ? timerObject->getComponent<cb::GameTimer>() : nullptr;
}

ObjectRef GameplayHandler::chosenHeroRef() const {
  const int index = prefs().getInt(PrefKeys::SelectedPlayer, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= Player.size()) return {};
  return Player[static_cast<std::size_t>(index)];
}

GameObject* GameplayHandler::chosenHero() const {
  const int index = prefs().getInt(PrefKeys::SelectedPlayer, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= Player.size()) {
    log().error("level set-up: \"SelectedPlayer\" " + std::to_string(index) + " is not a hero (0 to " +
               std::to_string(static_cast<int>(Player.size()) - 1) + ")");
    return nullptr;
  }
  GameObject* hero = Player[static_cast<std::size_t>(index)].get();
  if (!hero) log().error("level set-up: hero " + std::to_string(index) + " is missing from the scene");
  return hero;
}

bool GameplayHandler::showHudAndCamera() {
  return showPart(VUICanvas, true, "VUICanvas") && showPart(PlayerCamera, true, "PlayerCamera");
}

bool GameplayHandler::activePlayer() {
  GameObject* hero = chosenHero();
  if (!hero) return false;
  const Level* record = currentLevel();
  if (!record) return false;
  if (!placeAt(*hero, record->PlayerPos)) {
    log().error("level set-up: level " + std::to_string(gameState(*this).Level_No) + " has no hero start point");
    return false;
  }
  hero->setActive(true);
  return showHudAndCamera();
}

bool GameplayHandler::activeEnemy() {
  const Level* record = currentLevel();
  if (!record) return false;
  World& world = this->world();
  for (std::size_t j = 0; j < record->EnemyPos.size(); ++j) {
    GameObject* tmpl = j < record->Enemy.size() ? record->Enemy[j].get() : nullptr;
    GameObject* point = record->EnemyPos[j].get();
    if (!tmpl || !point) {
      log().error("level set-up: level " + std::to_string(gameState(*this).Level_No) + " spawn point " +
                 std::to_string(j) + (tmpl ? " is missing" : " has no enemy"));
      return false;
    }
    placeAt(*tmpl, record->EnemyPos[j]);
    world.instantiate(tmpl->ref(), tmpl->transform().position(), tmpl->transform().rotation());
    gameState(*this).constants.totalEnemies = static_cast<int>(record->EnemyPos.size());
  }
  return true;
}

void GameplayHandler::ActivePlayer() { activePlayer(); }
void GameplayHandler::ActiveEnemy() { activeEnemy(); }

void GameplayHandler::ActiveNewPlayer() {
  GameObject* hero = chosenHero();
  if (!hero) return;
  hero->setActive(true);
  if (!levelDef) levelDef = loadLevelDetails(Resources::of(engine()), gameState(*this).Level_No);
  if (!levelDef) {
    log().error("level set-up: no level details to place the hero by");
    return;
  }
  hero->transform().setPosition(levelDef->player.position);
  hero->transform().setRotation(quatFromEulerDegrees(levelDef->player.rotationDegrees));
  hero->setActive(true);
  showHudAndCamera();
}

void GameplayHandler::End() {
  GameSystem* controller = hud.get();
  if (!controller) return;
  // A lost level stays lost, and a won one is paid once: a second End adds nothing.
  if (!controller->winPending()) {
    log().info("End: the level is already " +
              std::string(controller->levelState() == LevelState::Lost ? "lost" : "won and paid") +
              "; nothing changes");
    return;
  }
  controller->decide(LevelEnding::End);  // unless the path that led here decided it already
  controller->reward += controller->levelReward;
  controller->LevelComplete();
}

void GameplayHandler::describe(TypeBuilder<GameplayHandler>& t) {
  t.op("ActivePlayer", &GameplayHandler::ActivePlayer)
      .op("ActiveEnemy", &GameplayHandler::ActiveEnemy)
      .op("ActiveNewPlayer", &GameplayHandler::ActiveNewPlayer)
      .op("End", &GameplayHandler::End)
      .field("hud", &GameplayHandler::hud)
      .field("Player", &GameplayHandler::Player)
      .field("PlayerCamera", &GameplayHandler::PlayerCamera)
      .field("VUICanvas", &GameplayHandler::VUICanvas)
      .field("Transform1", &GameplayHandler::Transform1)
      .field("finish", &GameplayHandler::finish)
      .field("Timer", &GameplayHandler::Timer)
      .field("GameTimer", &GameplayHandler::GameTimer)
      .field("MonsterPlayer", &GameplayHandler::MonsterPlayer)
      .field("Dead", &GameplayHandler::Dead)
      .field("isActive", &GameplayHandler::isActive)
      .getter("levels", [](const GameplayHandler& g) { return static_cast<int>(g.GameLevel.size()); });
  describeFlow(t);
}

}  // namespace cb
