/*
 * Records each score report with the sign-in state at that moment and queues its answer for an end
 * of frame.
 */
#include "engine/platform/leaderboard.h"

#include <utility>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace cb {

Leaderboard& Leaderboard::of(Engine& engine) { return engine.service<Leaderboard>(); }

bool Leaderboard::isSignedIn() const { return signedIn_ ? *signedIn_ : Settings::of(engine_).get().leaderboardSignedIn; }

void Leaderboard::reportScore(std::string leaderboardId, std::int64_t score, Done done) {
  // Read once, so the log, the record and the later answer agree even if the player signs in or
  // out before the answer is given.
  const bool delivered = isSignedIn();
  engine_.log().info("Leaderboard: score " + std::to_string(score) + " for " + leaderboardId +
            (delivered ? " reported" : " not reported: not signed in"));
  reports_.push_back({std::move(leaderboardId), score, delivered});
  if (done) answers_.post([done = std::move(done), delivered] { done(delivered); });
}

}  // namespace cb
