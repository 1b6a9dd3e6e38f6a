#pragma once
// How the level being played stands, as its screens say: still on, won (the level-complete
// screen) or lost (the level-failed screen, after the hero's fall or the clock's end).
#include <functional>
#include <iosfwd>
#include <string>

namespace cb {

class Engine;

struct LevelOutcome {
  enum class State { Playing, Won, Lost };
  State state = State::Playing;
  bool heroFell = false;        // lost with time still on the clock: the hero went down
  double clockLeft = 0.0;       // seconds left on the countdown
  int defeated = 0;
  int total = 0;
};

LevelOutcome readLevelOutcome(Engine& engine);
// "won", "lost" or "still fighting".
std::string outcomeName(LevelOutcome::State state);

// Frames (each as long as frameTime says) until the level is won or lost, or `limit` seconds
// of unscaled time have passed. The limit is unscaled so that a level held still (paused,
// under an advert card) cannot keep the caller waiting for ever.
LevelOutcome playUntilDecided(Engine& engine, const std::function<double()>& frameTime, double limit);

}  // namespace cb
