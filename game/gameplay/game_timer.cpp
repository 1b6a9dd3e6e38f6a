#include "game/gameplay/game_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"

namespace cb {

void GameTimer::start() {
  GameplayHandler* director = GameplayHandler::instance.get();
  if (!director) return;
  const Level* record = director->currentLevel();
  if (!record) return;
  finalcountdown = static_cast<float>(record->Timer);
  // The time bar shows the share of this level's clock that is left.
  if (GameSystem* hud = director->hud.get(); hud && record->Timer > 0) hud->totalTime = finalcountdown;
}

void GameTimer::update() {
  if (finalcountdown > 0.0f && !ClockTick) {
    ClockTick = true;
    startSequence(step());
  }
}

Sequence GameTimer::step() {
  finalcountdown -= 1.0f;
  refresh();
  co_await wait(1.0);
  GameplayHandler* director = GameplayHandler::instance.get();
  GameSystem* hud = director ? director->hud.get() : nullptr;
  if (finalcountdown <= 10.0f) {
    if (!hud) co_return;
    if (AudioSource* tick = hud->clockTickingSound.get()) tick->Play();
  }
  if (finalcountdown != 0.0f) {
    ClockTick = false;
    co_return;
  }
  finalcountdown = 0.0f;
  if (!hud) co_return;
  hud->Failed();
  Log::info("Level Failed///////////////");
}

std::string GameTimer::format(float seconds) {
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
  return buf;
}

void GameTimer::refresh() {
  if (Text* t = TimerUI.get()) t->setText(format(finalcountdown));
  if (GameplayHandler* director = GameplayHandler::instance.get()) {
    if (GameSystem* hud = director->hud.get()) hud->UpdateTimerBar(finalcountdown);
  }
}

void GameTimer::describe(TypeBuilder<GameTimer>& t) {
  t.field("finalcountdown", &GameTimer::finalcountdown)
      .field("TimerUI", &GameTimer::TimerUI)
      .field("ClockTick", &GameTimer::ClockTick);
}

}  // namespace cb
