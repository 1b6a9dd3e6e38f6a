#include "game/scenes/scene_list.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/scene_names.h"

namespace cb {
namespace {

// Scenes whose content comes later still exist, so loads by name and position resolve.
SceneManager::Builder placeholder(const char* name) {
  return [name](World& world) { world.createObject(name); };
}

}  // namespace

void registerScenes(SceneManager& scenes) {
  scenes.registerScene(SceneNames::Splash, placeholder(SceneNames::Splash));
  scenes.registerScene(SceneNames::MenuScene, placeholder(SceneNames::MenuScene));
  scenes.registerScene(SceneNames::Gameplay, buildGameplayScene);
  scenes.registerScene(SceneNames::LoadingScene, placeholder(SceneNames::LoadingScene));
  scenes.registerScene(SceneNames::HomeScene, placeholder(SceneNames::HomeScene));
  scenes.registerScene(SceneNames::MainMenu, placeholder(SceneNames::MainMenu));
}

}  // namespace cb
