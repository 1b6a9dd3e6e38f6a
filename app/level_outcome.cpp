/*
 * Works out from the live game whether the level is won, lost or still on, and runs frames until
 * that is settled. Nothing is kept between calls: each reading starts afresh.
 */
#include "app/level_outcome.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_state.h"

namespace cb {

LevelOutcome readLevelOutcome(Engine& engine) {
  LevelOutcome out;
  // Filled in before the early return below, so the counts are reported even without a HUD.
  out.defeated = gameState(engine).constants.enemiesKilled;
  out.total = gameState(engine).constants.totalEnemies;
  GameplayHandler* director = gameState(engine).gameplayHandler.get();
  if (director) {
    if (const GameTimer* clock = director->countdown()) out.clockLeft = clock->finalcountdown;
  }
  const GameSystem* hud = engine.world().findComponent<GameSystem>(true);
  if (!hud) return out;
  // The win is tested first and so takes precedence over a visible failed screen.
  if (hud->levelWon()) {
    out.state = LevelOutcome::State::Won;
  } else if (const GameObject* failed = hud->levelFailedScreen.get(); failed && failed->activeSelf()) {
    out.state = LevelOutcome::State::Lost;
    // The hero is gone with the loss; a clock that had not run out says why it came.
    out.heroFell = out.clockLeft > 0.0;
  }
  return out;
}

std::string outcomeName(LevelOutcome::State state) {
  switch (state) {
    case LevelOutcome::State::Won: return "won";
    case LevelOutcome::State::Lost: return "lost";
    case LevelOutcome::State::Playing: break;
  }
  return "still fighting";
}

}  // namespace cb

namespace cb {

LevelOutcome playUntilDecided(Engine& engine, const std::function<double()>& frameTime, double limit) {
  const double start = engine.time().unscaledTime();
  LevelOutcome outcome = readLevelOutcome(engine);
  // Tested before each frame: a decided level or a limit of 0 runs none, and the last frame may
  // overshoot the limit by part of its length.
  while (outcome.state == LevelOutcome::State::Playing && engine.time().unscaledTime() - start < limit) {
    engine.frame(frameTime());
    outcome = readLevelOutcome(engine);
  }
  return outcome;
}

}  // namespace cb
