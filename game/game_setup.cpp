#include "game/game_setup.h"

#include "engine/core/engine.h"
#include "game/combat/health_controller.h"
#include "game/front_end/level_system.h"
#include "game/front_end/menu_system.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/instructions.h"
#include "game/gameplay/level_spawner.h"
#include "game/saved_state/cross_scene_statics.h"
#include "game/saved_state/game_manager.h"
#include "game/scenes/scene_list.h"
#include "game/services/ad_card_presenter.h"
#include "game/services/services.h"
#include "engine/platform/advertising_service.h"

namespace cb {

void setUpGame(Engine& engine) {
  resetCrossSceneStatics();
  registerCrossSceneStatics();
  registerScenes(engine.scenes());
  advertising().setPresenter(std::make_unique<UiAdPresenter>());
  // Types are known by name from the start, so scripts can count ones not yet created.
  (void)GameManager::staticType();
  (void)LevelSystem::staticType();
  (void)MenuSystem::staticType();
  (void)GameSystem::staticType();
  (void)GameplayHandler::staticType();
  (void)LevelSpawner::staticType();
  (void)instructions::staticType();
  (void)HealthController::staticType();
  (void)GameTimer::staticType();
  (void)AdCardView::staticType();
}

}  // namespace cb
