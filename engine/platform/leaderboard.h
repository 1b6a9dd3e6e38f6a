#pragma once
// The online score table. Headless (the only service so far): a report is recorded and its
// answer comes at the next end of frame, never inside reportScore. The answer is true when
// the player is signed in; a report made while signed out is recorded as not delivered.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cb {

struct ScoreReport {
  std::string leaderboardId;
  std::int64_t score = 0;
  bool delivered = false;
};

class Leaderboard {
 public:
  using Done = std::function<void(bool success)>;

  // From the leaderboardSignedIn setting unless a test has set it.
  static bool isSignedIn();
  static void setSignedIn(bool signedIn);

  // `done` may be empty. It should check its own references: the scene that asked may be
  // gone by the next frame.
  static void reportScore(std::string leaderboardId, std::int64_t score, Done done);
  static const std::vector<ScoreReport>& reports();

  // Forgets reports and the signed-in override; answers not yet given are never given.
  static void reset();
};

}  // namespace cb
