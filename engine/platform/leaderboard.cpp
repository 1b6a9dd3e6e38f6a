#include "engine/platform/leaderboard.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/next_frame_queue.h"
#include "engine/platform/settings.h"

namespace cb {
namespace {

struct LeaderboardState {
  std::optional<bool> signedIn;
  std::vector<ScoreReport> reports;
  NextFrameQueue answers;
};

LeaderboardState& state() {
  static LeaderboardState s;
  return s;
}

}  // namespace

bool Leaderboard::isSignedIn() {
  const LeaderboardState& s = state();
  return s.signedIn ? *s.signedIn : Settings::get().leaderboardSignedIn;
}

void Leaderboard::setSignedIn(bool signedIn) { state().signedIn = signedIn; }

void Leaderboard::reportScore(std::string leaderboardId, std::int64_t score, Done done) {
  LeaderboardState& s = state();
  const bool delivered = isSignedIn();
  Log::info("Leaderboard: score " + std::to_string(score) + " for " + leaderboardId +
            (delivered ? " reported" : " not reported: not signed in"));
  s.reports.push_back({std::move(leaderboardId), score, delivered});
  if (done) s.answers.post([done = std::move(done), delivered] { done(delivered); });
}

const std::vector<ScoreReport>& Leaderboard::reports() { return state().reports; }

void Leaderboard::reset() {
  LeaderboardState& s = state();
  s.signedIn.reset();
  s.reports.clear();
  s.answers.clear();
}

}  // namespace cb
