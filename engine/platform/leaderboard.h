#pragma once
// The online score table of one engine. Headless (the only service so far): a report is
// recorded and its answer comes at the engine's next end of frame, never inside reportScore.
// The answer is true when the player is signed in; a report made while signed out is
// recorded as not delivered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/next_frame_queue.h"

namespace cb {

class Engine;

struct ScoreReport {
  std::string leaderboardId;
  std::int64_t score = 0;
  bool delivered = false;
};

class Leaderboard {
 public:
  using Done = std::function<void(bool success)>;

  explicit Leaderboard(Engine& engine) : engine_(engine), answers_(engine) {}
  static Leaderboard& of(Engine& engine);

  // From the leaderboardSignedIn setting unless set here.
  bool isSignedIn() const;
  void setSignedIn(bool signedIn) { signedIn_ = signedIn; }

  // `done` may be empty. It should check its own references: the scene that asked may be
  // gone by the next frame.
  void reportScore(std::string leaderboardId, std::int64_t score, Done done);
  const std::vector<ScoreReport>& reports() const { return reports_; }

 private:
  Engine& engine_;
  std::optional<bool> signedIn_;
  std::vector<ScoreReport> reports_;
  NextFrameQueue answers_;
};

}  // namespace cb
