#include "game/services/services.h"

#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/leaderboard.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/services/first_level_gate.h"

namespace cb {
namespace {

std::unique_ptr<AdvertisingService>& service() {
  static std::unique_ptr<AdvertisingService> s;
  return s;
}

}  // namespace

AdvertisingService& advertising() {
  auto& s = service();
  if (!s) {
    s = std::make_unique<AdvertisingService>();
    holdInterstitialsUntilPlayed(*s);
  }
  return *s;
}

void setAdvertising(std::unique_ptr<AdvertisingService> s) {
  if (s) holdInterstitialsUntilPlayed(*s);
  service() = std::move(s);
}

void openStorePage() { Platform::openUrl(Settings::storePageUrl()); }

void reportLeaderboardScore(int score) {
  if (!Leaderboard::isSignedIn()) return;
  Leaderboard::reportScore(Settings::get().leaderboardId, score, [](bool success) {
    Log::info(success ? "Score post Success" : "Score post Failed");
  });
}

}  // namespace cb
