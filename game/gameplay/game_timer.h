#pragma once
// The level's countdown: whole seconds down from the level record's Timer, shown as
// "mm:ss", ticking through the last ten seconds, failing the level at zero.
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

  // "02:05" for 125 s.
  static std::string format(float seconds);

  static void describe(TypeBuilder<GameTimer>& t);

 private:
  Sequence step();
  void refresh();
};

}  // namespace cb
