#include "game/services/services.h"

#include "engine/core/log.h"
#include "engine/platform/leaderboard.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"

namespace cb {

void openStorePage(Engine& engine) { Platform::of(engine).openUrl(Settings::of(engine).storePageUrl()); }

void reportLeaderboardScore(Engine& engine, int score) {
  Leaderboard& leaderboard = Leaderboard::of(engine);
  if (!leaderboard.isSignedIn()) return;
  leaderboard.reportScore(Settings::of(engine).get().leaderboardId, score, [](bool success) {
    Log::info(success ? "Score post Success" : "Score post Failed");
  });
}

}  // namespace cb
