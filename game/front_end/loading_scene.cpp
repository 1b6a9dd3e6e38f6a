/*
 * Runs a timed loading screen: start queues the main menu load while update fills the bar
 * independently of it.
 */
#include "game/front_end/loading_scene.h"

#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/loading_bar.h"
#include "game/scenes/scene_names.h"

namespace cb {

void LoadingScene::start() {
  // Resets whatever time scale was set earlier. The bar is full after two seconds, one second
  // before the load is requested.
  time().setTimeScale(1.0);
  invoke("LoadMainMenu", kLoadDelay);
}

void LoadingScene::update() { growLoadingBar(loadingBar, percentage, kFillPerSecond); }

void LoadingScene::LoadMainMenu() { engine().scenes().loadAsync(SceneNames::MainMenu); }

void LoadingScene::describe(TypeBuilder<LoadingScene>& t) {
  t.op("LoadMainMenu", &LoadingScene::LoadMainMenu)
      .field("loadingBar", &LoadingScene::loadingBar)
      .field("percentage", &LoadingScene::percentage);
}

}  // namespace cb
