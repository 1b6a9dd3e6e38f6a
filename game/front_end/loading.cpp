/*
 * Advances a loading overlay's bar and label each frame; at 0.5 per second an empty bar fills in
 * two seconds.
 */
#include "game/front_end/loading.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/loading_bar.h"

namespace cb {

void Loading::update() { growLoadingBar(loadingBar, loadingText, kFillPerSecond); }

void Loading::describe(TypeBuilder<Loading>& t) {
  t.field("loadingBar", &Loading::loadingBar).field("loadingText", &Loading::loadingText);
}

}  // namespace cb
