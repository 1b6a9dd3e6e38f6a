/*
 * Builds two waiting screens in code: one shows the selected mission and level over a progress
 * bar, the other a bare title. Each puts its widgets on its own canvas, then creates separate
 * objects for the components that carry on from there. Text and links are set once, at build time.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/evr_loader.h"
#include "game/front_end/loading_scene.h"
#include "game/front_end/mission_level_launcher.h"
#include "game/saved_state/constants.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/front_end_widgets.h"
#include "game/saved_state/game_state.h"

namespace cb {

void buildLoadingScreenScene(World& world) {
  GameObject& canvas = menuCanvas(world, "LoadingCanvas");
  GameObject& back = screenPanel(canvas, "Backdrop", look::kBackdrop, true);
  // The selection is read once here, so it must be set before the scene is built; mission 2 and
  // level 14 give "Mission 2 - Level 14".
  label(back, "Title", "Mission " + std::to_string(gameState(world.engine()).constants.selectedMission) + " - Level " +
                           std::to_string(gameState(world.engine()).constants.selectedLevel),
        Placement::at({0.5f, 0.5f}, {0, 140}, {1100, 100}), 64, look::kAccent);
  label(back, "Hint", "Tip: a special attack cracks the ground around you.",
        Placement::at({0.5f, 0.5f}, {0, 40}, {1100, 60}), 32, look::kDim);
  const LoadingBarParts bar = loadingBar(back, "LoadingBar", Placement::at({0.5f, 0.5f}, {0, -120}, {800, 34}), true);

  GameObject& screen = world.createObject("LoadingScene");
  auto& loading = screen.addComponent<LoadingScene>();
  // These links need the bar built above to exist first.
  loading.loadingBar = bar.bar;
  loading.percentage = bar.percentage;

  // The street the level starts in, placed under the loading screen while it waits.
  GameObject& environment = world.createTemplate("Environment");
  auto& placer = world.createObject("EvrLoader").addComponent<EvrLoader>();
  placer.Environment = environment.ref();
}

void buildMainMenuScene(World& world) {
  GameObject& canvas = menuCanvas(world, "MainMenuCanvas");
  GameObject& back = screenPanel(canvas, "Backdrop", look::kBackdrop, true);
  label(back, "Title", "Get ready!", Placement::at({0.5f, 0.5f}, {0, 40}, {1000, 120}), 80, look::kAccent);
  // Takes no reference to the canvas or its title, which stay as built here.
  world.createObject("MissionLevelLauncher").addComponent<MissionLevelLauncher>();
}

}  // namespace cb
