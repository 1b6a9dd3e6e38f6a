/*
 * Plays the safe-place win as a timed sequence: claim the outcome, stop the countdown, show the
 * banner, swap it for the loading panel, then call the director's End.
 */
#include "game/gameplay/safe_place_completion.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

GameSystem* levelController(GameState& state) {
  GameplayHandler* director = state.gameplayHandler.get();
  return director ? director->hud.get() : nullptr;
}

}  // namespace

Sequence safePlaceCompletion(GameState& state) {
  GameSystem* hud = levelController(state);
  if (!hud) co_return;
  // Claimed before the first wait, so two arrivals cannot both run the banner.
  if (!hud->decide(LevelEnding::SafePlace)) {
    hud->log().info("the safe place again, with the level already decided: nothing more");
    co_return;
  }
  if (GameplayHandler* director = state.gameplayHandler.get()) {
    if (GameTimer* clock = director->countdown()) clock->setEnabled(false);
  }
  show(hud->LevelCompText, true);
  co_await wait(kSafePlaceBannerSeconds);
  // Scene objects may go during a wait, so the controller is looked up again rather than kept, as
  // the director is after the second wait.
  if (!(hud = levelController(state))) co_return;
  show(hud->LevelCompText, false);
  show(hud->LoadingPanel, true);
  co_await wait(kSafePlaceLoadingSeconds);
  if (GameplayHandler* director = state.gameplayHandler.get()) director->End();
}

}  // namespace cb
