/*
 * Holds the app at the consent panel until an answer is stored, then starts advertising, counts
 * the launch and moves on to the home scene. A start that finds an answer and a press of the
 * accept button go through the same steps, both ending in loadscenes, which leaves the scene
 * change to a timed sequence.
 */
#include "game/front_end/test_gdpr.h"

#include "engine/core/game_object.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/platform.h"
#include "game/front_end/loading_bar.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"
#include "game/scenes/scene_names.h"
#include "game/services/services.h"

namespace cb {

void testGdpr::start() {
  // Returning here leaves the launch uncounted; AcceptPrivacy carries on from this point.
  if (!advertising().HasConsentAnswer()) {
    show(Gdpr, true);
    return;
  }
  // Consent is set before the service starts, here and in AcceptPrivacy alike.
  advertising().SetConsent(true);
  advertising().StartService();
  show(Gdpr, false);
  loadscenes();
}

void testGdpr::AcceptPrivacy() {
  advertising().SetConsent(true);
  advertising().StartService();
  show(Gdpr, false);
  loadscenes();
}

void testGdpr::privacylinkopen() { Platform::of(engine()).openUrl(linkPrivacy); }

void testGdpr::loadscenes() {
  // A launch counts once, even if the accept button is pressed again before the scene goes.
  if (counted_) return;
  counted_ = true;
  sceneToLoad = SceneNames::HomeScene;
  const int launches =
      prefs().hasKey(PrefKeys::appStartedNumber) ? saturatingAdd(prefs().getInt(PrefKeys::appStartedNumber), 1) : 1;
  prefs().setInt(PrefKeys::appStartedNumber, launches);
  appStartedNumber = launches;
  startSequence(closingWait());
}

// Progress climbs from 0 to 5 in steps of 0.05, about 100 waits of 0.025 s, so the scene loads
// after roughly 2.5 s.
Sequence testGdpr::closingWait() {
  while (myProgress < kProgressEnd) {
    myProgress += kProgressStep;
    co_await wait(kStepSeconds);
  }
  engine().scenes().load(sceneToLoad);
}

void testGdpr::describe(TypeBuilder<testGdpr>& t) {
  t.op("AcceptPrivacy", &testGdpr::AcceptPrivacy)
      .op("privacylinkopen", &testGdpr::privacylinkopen)
      .op("loadscenes", &testGdpr::loadscenes)
      .field("Gdpr", &testGdpr::Gdpr)
      .field("linkPrivacy", &testGdpr::linkPrivacy)
      .field("appStartedNumber", &testGdpr::appStartedNumber)
      .field("sceneToLoad", &testGdpr::sceneToLoad)
      .field("myProgress", &testGdpr::myProgress);
}

}  // namespace cb
