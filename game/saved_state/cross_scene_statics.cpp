#include "game/saved_state/cross_scene_statics.h"

#include "engine/core/static_registry.h"
#include "game/front_end/level_system.h"
#include "game/front_end/menu_system.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_manager.h"
#include "game/services/in_app_controler.h"

namespace cb {

int LevelSystem::Level_No = 0;
Ref<MenuSystem> MenuSystem::instance;
bool MenuSystem::IsSound = true;
bool MenuSystem::IsMusic = true;
bool MenuSystem::isQuality = true;

void resetCrossSceneStatics() {
  Constants::selectedLevel = 1;
  Constants::selectedMission = 1;
  Constants::selectedCharacter = 0;
  Constants::totalEnemies = 0;
  Constants::enemiesKilled = 0;
  Constants::isEscapeLevel = false;
  Constants::numbOfAds = 0;
  Constants::levelComplete = true;
  LevelSystem::Level_No = 0;
  GameSystem::isDouble = false;
  MenuSystem::IsSound = true;
  MenuSystem::IsMusic = true;
  MenuSystem::isQuality = true;
  MenuSystem::instance.reset();
  InAppControler::instance.reset();
  GameplayHandler::instance.reset();
  GameManager::Instance.reset();
}

void registerCrossSceneStatics() {
  StaticRegistry::add("Constants.selectedLevel", &Constants::selectedLevel);
  StaticRegistry::add("Constants.selectedMission", &Constants::selectedMission);
  StaticRegistry::add("Constants.selectedCharacter", &Constants::selectedCharacter);
  StaticRegistry::add("Constants.totalEnemies", &Constants::totalEnemies);
  StaticRegistry::add("Constants.enemiesKilled", &Constants::enemiesKilled);
  StaticRegistry::add("Constants.isEscapeLevel", &Constants::isEscapeLevel);
  StaticRegistry::add("Constants.numbOfAds", &Constants::numbOfAds);
  StaticRegistry::add("Constants.levelComplete", &Constants::levelComplete);
  StaticRegistry::add("LevelSystem.Level_No", &LevelSystem::Level_No);
  StaticRegistry::add("GameSystem.isDouble", &GameSystem::isDouble);
  StaticRegistry::add("MenuSystem.IsSound", &MenuSystem::IsSound);
  StaticRegistry::add("MenuSystem.IsMusic", &MenuSystem::IsMusic);
  StaticRegistry::add("MenuSystem.isQuality", &MenuSystem::isQuality);
}

}  // namespace cb
