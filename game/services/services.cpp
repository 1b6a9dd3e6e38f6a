#include "game/services/services.h"

#include "engine/core/log.h"
#include "engine/platform/leaderboard.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/runtime/engine.h"

namespace cb {

void openStorePage(Engine& engine) { Platform::of(engine).openUrl(Settings::of(engine).storePageUrl()); }

void reportLeaderboardScore(Engine& engine, int score) {
  Leaderboard& leaderboard = Leaderboard::of(engine);
  if (!leaderboard.isSignedIn()) return;
  // The answer comes at one of this engine's ends of frame, so its book is still there.
  LogBook& book = engine.log();
  leaderboard.reportScore(Settings::of(engine).get().leaderboardId, score, [&book](bool success) {
    book.info(success ? "Score post Success" : "Score post Failed");
  });
}

}  // namespace cb
