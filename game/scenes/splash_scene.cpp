/*
 * Builds the opening screen: a backdrop with title, tagline and loading bar, a privacy dialogue
 * over it, and a controller object that is given both the bar and the dialogue. Accept calls back
 * into that controller by method name. The widgets are made first because the controller's fields
 * and the button's binding refer to them.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/button.h"
#include "game/front_end/start_loading.h"
#include "game/scenes/button_clicks.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/front_end_widgets.h"

namespace cb {

void buildSplashScene(World& world) {
  GameObject& canvas = menuCanvas(world, "SplashCanvas");
  GameObject& back = screenPanel(canvas, "Backdrop", look::kBackdrop, true);
  label(back, "Title", "CITY BRAWL", Placement::at({0.5f, 0.5f}, {0, 120}, {1100, 160}), 120, look::kAccent);
  label(back, "Tagline", "Street fights. Monsters. Escapes.", Placement::at({0.5f, 0.5f}, {0, 10}, {1000, 60}), 38,
        look::kDim);
  const LoadingBarParts bar = loadingBar(back, "LoadingBar", Placement::at({0.5f, 0.5f}, {0, -170}, {800, 34}), false);

  GameObject& privacy = dialogue(canvas, "PrivacyPanel", {980, 520});
  // The dialogue's contents go in its inner box, not on the panel returned above. The path repeats
  // the names given to the canvas and the dialogue, and the result is dereferenced at once, so
  // renaming either means changing the path too.
  GameObject& box = *world.findByPath("SplashCanvas/PrivacyPanel/Box").get();
  label(box, "Title", "Your privacy", Placement::at({0.5f, 1.0f}, {0, -30}, {900, 80}), 54, look::kAccent);
  label(box, "Body1", "City Brawl is free thanks to adverts.",
        Placement::at({0.5f, 0.5f}, {0, 90}, {920, 50}), 30);
  label(box, "Body2", "May we show them and measure them?",
        Placement::at({0.5f, 0.5f}, {0, 40}, {920, 50}), 30);
  label(box, "Body3", "Our privacy policy is in the menu.", Placement::at({0.5f, 0.5f}, {0, -10}, {920, 50}),
        30, look::kDim);

  GameObject& controller = world.createObject("startLoading");
  auto& start = controller.addComponent<startLoading>();
  start.loadingBar = bar.bar;
  start.PrivacyPanel = privacy.ref();
  // This button is made after the controller because its binding needs the controller's ref.
  menuButton(box, "AcceptButton", "Accept", Placement::at({0.5f, 0.0f}, {0, 40}, {360, 96}), look::kGo, 40)
      .bind(controller.ref(), startLoading::kTypeName, "OnAccept");
  // Kept last so that the Accept button already exists when the clicks are given out.
  clickOnEveryButton(world);
}

}  // namespace cb
