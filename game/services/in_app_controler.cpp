#include "game/services/in_app_controler.h"

#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"
#include "game/services/reward_note.h"
#include "game/services/services.h"

namespace cb {


namespace {

int cashPlus(PreferenceStore& prefs, int amount) { return saturatingAdd(prefs.getInt(PrefKeys::TotalCash, 0), amount); }

void addCash(PreferenceStore& prefs, int amount) { prefs.setInt(PrefKeys::TotalCash, cashPlus(prefs, amount)); }

// The coins and the flag that says they were paid go to the store in one write: a game
// that dies in between must not pay twice, nor mark paid what it never paid.
void socialPage(const InAppControler& rewards, const char* key, const char* operation, const std::string& page) {
  PreferenceStore& prefs = rewards.prefs();
  if (prefs.getInt(key, 0) == 0) {
    prefs.setMany({{PrefKeys::TotalCash, cashPlus(prefs, InAppControler::kSocialCoins)}, {key, 1}});
    notePaid(rewards, operation, InAppControler::kSocialCoins);
  }
  if (!page.empty()) Platform::of(rewards.engine()).openUrl(page);
}

}  // namespace

void InAppControler::start() {
  if (!prefs().hasKey(PrefKeys::facebook)) prefs().setInt(PrefKeys::facebook, 0);
  if (!prefs().hasKey(PrefKeys::twitter)) prefs().setInt(PrefKeys::twitter, 0);
}

void InAppControler::watchVideoToGet500Coins() {
  Ref<InAppControler> self(this);
  // The service answers only while its engine lives, so the engine is there for the coins.
  advertising().ShowRewardedAd([self, &engine = engine()](bool completed, std::string network) {
    // The menu may have been left while the video played; the coins are still owed.
    if (InAppControler* s = self.get()) {
      s->CompleteMethod(completed, std::move(network));
    } else if (completed) {
      addCash(engine.prefs(), kVideoCoins);
    }
  });
}

void InAppControler::CompleteMethod(bool completed, std::string advertiser) {
  log().info("free coins video closed: network " + advertiser + ", completed " + (completed ? "true" : "false"));
  if (!completed) return;
  addCash(prefs(), kVideoCoins);
  notePaid(*this, "watchVideoToGet500Coins", kVideoCoins);
}

void InAppControler::OnClickShareApp() {
  addCash(prefs(), kShareCoins);
  notePaid(*this, "OnClickShareApp", kShareCoins);
}
void InAppControler::OnClickFaceBook() {
  socialPage(*this, PrefKeys::facebook, "OnClickFaceBook", Settings::of(engine()).get().facebookPage);
}
void InAppControler::OnClickTwitter() { socialPage(*this, PrefKeys::twitter, "OnClickTwitter", Settings::of(engine()).get().twitterPage); }

void InAppControler::describe(TypeBuilder<InAppControler>& t) {
  t.op("watchVideoToGet500Coins", &InAppControler::watchVideoToGet500Coins)
      .op("CompleteMethod", &InAppControler::CompleteMethod)
      .op("OnClickShareApp", &InAppControler::OnClickShareApp)
      .op("OnClickFaceBook", &InAppControler::OnClickFaceBook)
      .op("OnClickTwitter", &InAppControler::OnClickTwitter);
}

}  // namespace cb
