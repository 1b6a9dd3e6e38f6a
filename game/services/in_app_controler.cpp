#include "game/services/in_app_controler.h"

#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"
#include "game/services/services.h"

namespace cb {

Ref<InAppControler> InAppControler::instance;

namespace {

void addCash(int amount) {
  prefs().setInt(PrefKeys::TotalCash, saturatingAdd(prefs().getInt(PrefKeys::TotalCash, 0), amount));
}

void socialPage(const char* key, const std::string& page) {
  if (prefs().getInt(key, 0) == 0) {
    addCash(InAppControler::kSocialCoins);
    prefs().setInt(key, 1);
  }
  if (!page.empty()) Platform::openUrl(page);
}

}  // namespace

void InAppControler::start() {
  if (!prefs().hasKey(PrefKeys::facebook)) prefs().setInt(PrefKeys::facebook, 0);
  if (!prefs().hasKey(PrefKeys::twitter)) prefs().setInt(PrefKeys::twitter, 0);
}

void InAppControler::watchVideoToGet500Coins() {
  Ref<InAppControler> self(this);
  advertising().ShowRewardedAd([self](bool completed, std::string network) {
    // The menu may have been left while the video played; the coins are still owed.
    if (InAppControler* s = self.get()) {
      s->CompleteMethod(completed, std::move(network));
    } else if (completed) {
      addCash(kVideoCoins);
    }
  });
}

void InAppControler::CompleteMethod(bool completed, std::string advertiser) {
  Log::info("free coins video closed: network " + advertiser + ", completed " + (completed ? "true" : "false"));
  if (completed) addCash(kVideoCoins);
}

void InAppControler::OnClickShareApp() { addCash(kShareCoins); }
void InAppControler::OnClickFaceBook() { socialPage(PrefKeys::facebook, Settings::get().facebookPage); }
void InAppControler::OnClickTwitter() { socialPage(PrefKeys::twitter, Settings::get().twitterPage); }

void InAppControler::describe(TypeBuilder<InAppControler>& t) {
  t.op("watchVideoToGet500Coins", &InAppControler::watchVideoToGet500Coins)
      .op("CompleteMethod", &InAppControler::CompleteMethod)
      .op("OnClickShareApp", &InAppControler::OnClickShareApp)
      .op("OnClickFaceBook", &InAppControler::OnClickFaceBook)
      .op("OnClickTwitter", &InAppControler::OnClickTwitter);
}

}  // namespace cb
