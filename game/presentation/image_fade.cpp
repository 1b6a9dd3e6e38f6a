/*
 * Moves the opacity of the Image on the same object in a straight line from its current value to a
 * target. crossFadeAlpha records the ends and the time left, and update counts that down on the
 * chosen clock.
 */
#include "game/presentation/image_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace cb {

void ImageFade::setAlpha(float alpha) {
  // Drops a running fade, which would otherwise overwrite this opacity on the next update.
  left_ = 0.0;
  if (auto* image = gameObject().getComponent<Image>()) image->setAlpha(alpha);
}

void ImageFade::crossFadeAlpha(float target, float seconds, bool realTime) {
  const auto* image = gameObject().getComponent<Image>();
  if (!image) return;
  from_ = image->alpha();
  to_ = clampUnit(target);
  realTime_ = realTime;
  // A zero, negative, infinite or NaN time becomes 0, so the target is set at once and update
  // never divides by it.
  duration_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  left_ = duration_;
  if (duration_ == 0.0) setAlpha(to_);
}

void ImageFade::update() {
  if (!(left_ > 0.0)) return;
  auto* image = gameObject().getComponent<Image>();
  if (!image) return;
  const Time& clock = gameObject().world().time();
  // Frame times add up in steps like 1/60: a fade due at 3 s is whole on that frame.
  left_ -= realTime_ ? clock.unscaledDeltaTime() : clock.deltaTime();
  if (left_ <= 1e-7) {
    left_ = 0.0;
    image->setAlpha(to_);
    return;
  }
  const float done = static_cast<float>(1.0 - left_ / duration_);
  image->setAlpha(from_ + (to_ - from_) * done);
}

}  // namespace cb
