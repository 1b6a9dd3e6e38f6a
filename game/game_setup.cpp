/*
 * Prepares a fresh engine for the game in one pass: the cross-scene statics first, then the scene
 * list, the advertising hooks and finally the component types. It keeps no state of its own; what
 * it sets up lives in the engine or behind the functions it calls. The long run of calls at the
 * end is there for its effect alone: each asks a component class for its type and throws the
 * answer away.
 */
#include "game/game_setup.h"

#include "engine/runtime/engine.h"
#include "game/combat/health_controller.h"
#include "game/front_end/controls_help.h"
#include "game/front_end/desktop_settings.h"
#include "game/front_end/evr_loader.h"
#include "game/front_end/game_loading.h"
#include "game/front_end/level_index.h"
#include "game/front_end/character_selection.h"
#include "game/front_end/daily_reward_offer.h"
#include "game/front_end/hats_controller.h"
#include "game/front_end/level_system.h"
#include "game/front_end/loading.h"
#include "game/front_end/loading_scene.h"
#include "game/front_end/lock_overlay.h"
#include "game/front_end/menu.h"
#include "game/front_end/menu_system.h"
#include "game/front_end/mission_level_launcher.h"
#include "game/front_end/mission_selection.h"
#include "game/front_end/start_loading.h"
#include "game/front_end/test_gdpr.h"
#include "game/front_end/ui_manager.h"
#include "game/gameplay/level_pause_keys.h"
#include "game/services/in_app_controler.h"
#include "game/services/share_app_link.h"
#include "game/front_end/player_manager.h"
#include "game/front_end/player_selection.h"
#include "game/front_end/shades_controller.h"
#include "game/front_end/store_manager.h"
#include "game/front_end/store_system.h"
#include "game/front_end/worn_marks.h"
#include "game/front_end/shown_hero_marks.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/instructions.h"
#include "game/gameplay/level_spawner.h"
#include "game/saved_state/cross_scene_statics.h"
#include "game/saved_state/game_manager.h"
#include "game/scenes/scene_list.h"
#include "game/services/ad_card_presenter.h"
#include "game/services/banner_clearance.h"
#include "game/services/first_level_gate.h"
#include "game/services/reward_note.h"
#include "game/services/services.h"
#include "engine/platform/advertising_service.h"

namespace cb {

void setUpGame(Engine& engine) {
  // Statics outlive an engine within one process, so a second run has to be put back to launch
  // values before anything else is set up.
  resetCrossSceneStatics(engine);
  // Takes no engine, unlike the calls around it: the statics are registered apart from any one
  // engine.
  registerCrossSceneStatics();
  // Registers the scenes without opening one. Components such as testGdpr later load them by name
  // through this same scenes() object, so the list has to be in before the first load.
  registerScenes(engine.scenes());
  // The presenter goes to the service the engine holds at this moment, and its ownership moves
  // along with the unique_ptr; a service put in place later would come without it.
  AdvertisingService::of(engine).setPresenter(std::make_unique<UiAdPresenter>(engine));
  holdInterstitialsUntilPlayed(engine);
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
  (void)BannerClearance::staticType();
  (void)startLoading::staticType();
  (void)testGdpr::staticType();
  (void)LoadingScene::staticType();
  (void)GameLoading::staticType();
  (void)Loading::staticType();
  (void)EvrLoader::staticType();
  (void)Menu::staticType();
  (void)UIManager::staticType();
  (void)MissionSelection::staticType();
  (void)LevelIndex::staticType();
  (void)LockOverlay::staticType();
  (void)MissionLevelLauncher::staticType();
  (void)DesktopSettings::staticType();
  (void)ControlsHelp::staticType();
  (void)InAppControler::staticType();
  (void)ShareAppLink::staticType();
  (void)LevelPauseKeys::staticType();
  (void)PlayerSelection::staticType();
  (void)CharacterSelection::staticType();
  (void)DailyRewardOffer::staticType();
  (void)StoreSystem::staticType();
  (void)StoreManager::staticType();
  (void)PlayerManager::staticType();
  (void)HatsController::staticType();
  (void)ShadesController::staticType();
  (void)WornMarks::staticType();
  (void)ShownHeroMarks::staticType();
  (void)PlayedThroughMark::staticType();
  (void)RewardNote::staticType();
}

}  // namespace cb
