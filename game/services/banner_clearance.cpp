#include "game/services/banner_clearance.h"

#include "engine/core/game_object.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/canvas.h"
#include "game/services/ad_card_presenter.h"
#include "game/services/services.h"

namespace cb {

void BannerClearance::keepClear() {
  Canvas* canvas = gameObject().getComponent<Canvas>();
  if (!canvas) return;
  const bool banner = advertising().bannerShowing();
  // In the advert canvas's units, which are these canvases' own on the whole screen.
  canvas->topInset = banner ? kBannerSize.y : 0.0f;
  canvas->portraitTopInset = banner ? kPortraitBannerSize.y : 0.0f;
}

}  // namespace cb
