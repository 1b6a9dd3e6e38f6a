#include "game/gameplay/game_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/saved_state/game_state.h"

namespace cb {

void GameTimer::start() {
  startedAt_ = gameObject().world().time().time();
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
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
    // Back after the clock was switched off: the next second is due a second from now.
    if (ticks_ > 0) startedAt_ = gameObject().world().time().time() - ticks_;
    startSequence(step());
  }
}

// One second after another, each due at its whole second from the clock's start; the next
// second begins the moment the last one ends, so no frame falls between them.
Sequence GameTimer::step() {
  for (;;) {
    finalcountdown -= 1.0f;
    refresh();
    ++ticks_;
    co_await wait(startedAt_ + ticks_ - gameObject().world().time().time());
    GameplayHandler* director = gameState(*this).gameplayHandler.get();
    GameSystem* hud = director ? director->hud.get() : nullptr;
    if (finalcountdown <= 10.0f) {
      if (!hud) co_return;
      if (AudioSource* tick = hud->clockTickingSound.get()) tick->Play();
    }
    if (finalcountdown > 0.0f) {
      if (enabled()) continue;
      ClockTick = false;  // switched off: the next frame it is on again goes on
      co_return;
    }
    finalcountdown = 0.0f;
    ranOut_ = true;
    if (!hud) co_return;
    hud->Failed();
    log().info("Level Failed///////////////");
    co_return;
  }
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
  if (GameplayHandler* director = gameState(*this).gameplayHandler.get()) {
    if (GameSystem* hud = director->hud.get()) hud->UpdateTimerBar(finalcountdown);
  }
}

void GameTimer::describe(TypeBuilder<GameTimer>& t) {
  t.field("finalcountdown", &GameTimer::finalcountdown)
      .field("TimerUI", &GameTimer::TimerUI)
      .field("ClockTick", &GameTimer::ClockTick);
}

}  // namespace cb
