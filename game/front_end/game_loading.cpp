/*
 * Sets the time scale to 1 at start, whatever it was before, then advances the loading bar every
 * frame at a fixed fill rate.
 */
#include "game/front_end/game_loading.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/loading_bar.h"

namespace cb {

void GameLoading::start() { time().setTimeScale(1.0); }

void GameLoading::update() { growLoadingBar(loadingBar, percentage, kFillPerSecond); }

void GameLoading::describe(TypeBuilder<GameLoading>& t) {
  t.field("loadingBar", &GameLoading::loadingBar).field("percentage", &GameLoading::percentage);
}

}  // namespace cb
