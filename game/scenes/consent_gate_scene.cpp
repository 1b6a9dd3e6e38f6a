/*
 * Builds the consent screen: a backdrop with a loading bar, a dialogue over it, and a controller
 * object that ties them to the player's choice. The bar's parts go to the Loading component, while
 * the dialogue goes to the testGdpr gate. The dialogue starts hidden, and its two buttons call the
 * gate's operations by name.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "game/front_end/loading.h"
#include "game/front_end/test_gdpr.h"
#include "game/scenes/button_clicks.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/front_end_widgets.h"

namespace cb {

void buildConsentGateScene(World& world) {
  GameObject& canvas = menuCanvas(world, "GdprCanvas");
  GameObject& back = screenPanel(canvas, "Backdrop", look::kBackdrop, true);
  label(back, "Title", "CITY BRAWL", Placement::at({0.5f, 0.5f}, {0, 120}, {1100, 160}), 120, look::kAccent);
  label(back, "Starting", "Starting...", Placement::at({0.5f, 0.5f}, {0, -100}, {800, 60}), 36, look::kDim);
  const LoadingBarParts bar = loadingBar(back, "LoadingBar", Placement::at({0.5f, 0.5f}, {0, -170}, {800, 34}), true);
  auto& loading = world.createObject("Loading").addComponent<Loading>();
  loading.loadingBar = bar.bar;
  loading.loadingText = bar.percentage;

  GameObject& gdpr = dialogue(canvas, "Gdpr", {980, 520});
  // The path repeats the names given to the canvas and the dialogue above, so they must change
  // together.
  GameObject& box = *world.findByPath("GdprCanvas/Gdpr/Box").get();
  label(box, "Title", "Before you play", Placement::at({0.5f, 1.0f}, {0, -30}, {900, 80}), 54, look::kAccent);
  label(box, "Body1", "We show adverts to keep City Brawl free.", Placement::at({0.5f, 0.5f}, {0, 90}, {920, 50}), 30);
  label(box, "Body2", "Accept to let us show and measure them.", Placement::at({0.5f, 0.5f}, {0, 40}, {920, 50}), 30);

  GameObject& controller = world.createObject("testGdpr");
  auto& gate = controller.addComponent<testGdpr>();
  gate.Gdpr = gdpr.ref();
  gate.linkPrivacy = Settings::of(world.engine()).get().privacyPolicyPage;
  Button& link = menuButton(box, "PrivacyButton", "Privacy policy", Placement::at({0.5f, 0.0f}, {-200, 40}, {340, 96}));
  // The operation is found by its text, so this string must match the name testGdpr registers.
  link.bind(controller.ref(), testGdpr::kTypeName, "privacylinkopen");
  // Side by side the landscape buttons span 740 units, more than the 680 of the portrait box; at
  // 300 wide and 165 off centre they span 630.
  portrait(link.gameObject(), Placement::at({0.5f, 0.0f}, {-165, 40}, {300, 96}));
  Button& accept = menuButton(box, "AcceptButton", "Accept", Placement::at({0.5f, 0.0f}, {200, 40}, {340, 96}), look::kGo, 40);
  accept.bind(controller.ref(), testGdpr::kTypeName, "AcceptPrivacy");
  portrait(accept.gameObject(), Placement::at({0.5f, 0.0f}, {165, 40}, {300, 96}));
  clickOnEveryButton(world);
}

}  // namespace cb
