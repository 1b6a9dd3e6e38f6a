#include "game/scenes/scene_list.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/scene_names.h"

namespace cb {

void registerScenes(SceneManager& scenes) {
  scenes.registerScene(SceneNames::Splash, buildSplashScene);
  scenes.registerScene(SceneNames::MenuScene, buildMenuScene);
  scenes.registerScene(SceneNames::Gameplay, buildGameplayScene);
  scenes.registerScene(SceneNames::LoadingScene, buildLoadingScreenScene);
  // The consent gate's way in to the menu: the same menu under its second name.
  scenes.registerScene(SceneNames::HomeScene, buildMenuScene);
  scenes.registerScene(SceneNames::MainMenu, buildMainMenuScene);
  scenes.registerScene(SceneNames::ConsentGate, buildConsentGateScene);
}

}  // namespace cb
