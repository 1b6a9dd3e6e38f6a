/*
 * Runs the splash as a chain of delayed calls. With a consent answer on record, start brings up
 * the ad service and schedules the menu scene; without one it schedules the privacy panel, and the
 * menu waits for OnAccept. Each of these steps also sets the time scale to 1.
 */
#include "game/front_end/start_loading.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/image.h"
#include "game/front_end/loading_bar.h"
#include "game/scenes/scene_names.h"
#include "game/services/services.h"

namespace cb {

void startLoading::start() {
  time().setTimeScale(1.0);
  if (!advertising().HasConsentAnswer()) {
    invoke("ShowPrivecy", kPanelDelay);
    // Leaves before the ad service starts and before any scene change is scheduled; OnAccept does
    // both later.
    return;
  }
  advertising().SetConsent(true);
  advertising().StartService();
  invoke("ShowScene", kSceneDelay);
  time().setTimeScale(1.0);
}

void startLoading::update() { growLoadingBar(loadingBar, {}, kFillPerSecond); }

void startLoading::ShowPrivecy() {
  time().setTimeScale(1.0);
  show(PrivacyPanel, true);
}

void startLoading::OnAccept() {
  // Consent is passed on before the service starts, the same order as in start.
  advertising().SetConsent(true);
  advertising().StartService();
  time().setTimeScale(1.0);
  show(PrivacyPanel, false);
  // One pending change of scene, however often the accept button is hit.
  if (!isInvoking("ShowScene")) invoke("ShowScene", kSceneDelay);
  time().setTimeScale(1.0);
}

void startLoading::ShowScene() {
  time().setTimeScale(1.0);
  engine().scenes().load(SceneNames::MenuScene);
}

void startLoading::describe(TypeBuilder<startLoading>& t) {
  t.op("ShowPrivecy", &startLoading::ShowPrivecy)
      .op("OnAccept", &startLoading::OnAccept)
      .op("ShowScene", &startLoading::ShowScene)
      .field("loadingBar", &startLoading::loadingBar)
      .field("PrivacyPanel", &startLoading::PrivacyPanel);
}

}  // namespace cb
