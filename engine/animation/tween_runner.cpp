#include "engine/animation/internal/tween_runner.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {

TweenRunner::TweenRunner(const Time& clock, LogBook& log) : tweens_(std::make_unique<Tweens>(clock, log)) {}

TweenRunner::TweenRunner(const TweenRunner& other)
    : ComponentOf<TweenRunner>(other), tweens_(std::make_unique<Tweens>(other.tweens_->clock(), other.tweens_->log())) {}

void TweenRunner::lateUpdate() {
  const Time& clock = gameObject().world().time();
  tweens_->tick(clock.deltaTime(), clock.unscaledDeltaTime());
}

}  // namespace cb
