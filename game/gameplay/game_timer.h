#pragma once
// The level's countdown: whole seconds down from the level record's Timer, shown as
// "mm:ss", ticking through the last ten seconds, failing the level at zero. The seconds are
// counted from the clock's start in game time, so a pause (slow motion) holds the clock.
#include <string>

#include "engine/core/component.h"

namespace cb {

class Text;

class GameTimer : public ComponentOf<GameTimer> {
 public:
  static constexpr const char* kTypeName = "GameTimer";

  float finalcountdown = 180.0f;  // kept when the level record cannot be read
  Ref<Text> TimerUI;
  bool ClockTick = false;

  void start() override;
  void update() override;

  // The clock reached zero and called time-up (whether or not the level took it).
  bool timeIsUp() const { return ranOut_; }

  // "02:05" for 125 s.
  static std::string format(float seconds);

  static void describe(TypeBuilder<GameTimer>& t);

 private:
  Sequence step();
  void refresh();

  // Each second is due at a fixed distance from the clock's start, so the frames between
  // steps never add up: a 3:00 level runs out at 3:00 of game time.
  double startedAt_ = 0.0;
  int ticks_ = 0;
  bool ranOut_ = false;
};

}  // namespace cb
