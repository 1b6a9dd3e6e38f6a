#include "engine/animation/tween.h"

#include <cmath>
#include <utility>

#include "engine/animation/internal/tween_state.h"

namespace cb {

Tween& Tween::ease(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::loops(int count, LoopType type) {
  if (auto s = state_.lock()) {
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::realtime(bool on) {
  if (auto s = state_.lock()) s->realtime = on;
  return *this;
}

Tween& Tween::delay(float seconds) {
  if (auto s = state_.lock()) {
    // Only before it starts: a delay cannot take back what has already played.
    if (!s->started) s->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  }
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (auto s = state_.lock()) s->onComplete = std::move(fn);
  return *this;
}

bool Tween::isActive() const {
  auto s = state_.lock();
  return s && !s->ended && s->target.get() != nullptr;
}

}  // namespace cb
