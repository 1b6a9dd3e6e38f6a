#include "game/gameplay/safe_place_completion.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"

namespace cb {
namespace {

GameSystem* levelController() {
  GameplayHandler* director = GameplayHandler::instance.get();
  return director ? director->hud.get() : nullptr;
}

}  // namespace

Sequence safePlaceCompletion() {
  GameSystem* hud = levelController();
  if (!hud) co_return;
  if (!hud->decide(LevelEnding::SafePlace)) {
    Log::info("the safe place again, with the level already decided: nothing more");
    co_return;
  }
  if (GameplayHandler* director = GameplayHandler::instance.get()) {
    if (GameTimer* clock = director->countdown()) clock->setEnabled(false);
  }
  show(hud->LevelCompText, true);
  co_await wait(kSafePlaceBannerSeconds);
  if (!(hud = levelController())) co_return;
  show(hud->LevelCompText, false);
  show(hud->LoadingPanel, true);
  co_await wait(kSafePlaceLoadingSeconds);
  if (GameplayHandler* director = GameplayHandler::instance.get()) director->End();
}

}  // namespace cb
