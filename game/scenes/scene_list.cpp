#include "game/scenes/scene_list.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/presentation/screen_fade.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/scene_names.h"

namespace cb {
namespace {

// Every scene arrives with a short fade; the menu's screens fade in as they change too.
SceneManager::Builder arriving(void (*build)(World&), const char* screensCanvas = "") {
  return [build, screensCanvas](World& world) {
    build(world);
    addScreenFade(world, screensCanvas);
  };
}

}  // namespace

void registerScenes(SceneManager& scenes) {
  scenes.registerScene(SceneNames::Splash, arriving(buildSplashScene));
  scenes.registerScene(SceneNames::MenuScene, arriving(buildMenuScene, "MenuCanvas"));
  scenes.registerScene(SceneNames::Gameplay, arriving(buildGameplayScene));
  scenes.registerScene(SceneNames::LoadingScene, arriving(buildLoadingScreenScene));
  // The consent gate's way in to the menu: the same menu under its second name.
  scenes.registerScene(SceneNames::HomeScene, arriving(buildMenuScene, "MenuCanvas"));
  scenes.registerScene(SceneNames::MainMenu, arriving(buildMainMenuScene));
  scenes.registerScene(SceneNames::ConsentGate, arriving(buildConsentGateScene));
}

}  // namespace cb
