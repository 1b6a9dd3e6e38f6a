#include "engine/animation/tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/internal/tween_runner.h"
#include "engine/animation/internal/tween_state.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {
namespace {

// Frame times add up in steps like 1/60; a tween due at 1 s ends on the 60th frame, not the 61st.
constexpr double kEndTolerance = 1e-7;

void apply(TweenState& t, Transform& transform, float progress) {
  switch (t.property) {
    case TweenProperty::Scale:
      transform.localScale = t.fromVector + (t.toVector - t.fromVector) * progress;
      break;
    case TweenProperty::LocalPosition:
      transform.localPosition = t.fromVector + (t.toVector - t.fromVector) * progress;
      break;
    case TweenProperty::LocalRotation:
      transform.localRotation = glm::slerp(t.fromRotation, t.toRotation, progress);
      break;
  }
}

// The very values the tween was given, not ones recomputed through the curve.
void applyEnd(TweenState& t, Transform& transform, bool atTarget) {
  switch (t.property) {
    case TweenProperty::Scale: transform.localScale = atTarget ? t.toVector : t.fromVector; break;
    case TweenProperty::LocalPosition: transform.localPosition = atTarget ? t.toVector : t.fromVector; break;
    case TweenProperty::LocalRotation: transform.localRotation = atTarget ? t.toRotation : t.fromRotation; break;
  }
}

void captureStart(TweenState& t, const Transform& transform) {
  switch (t.property) {
    case TweenProperty::Scale: t.fromVector = transform.localScale; break;
    case TweenProperty::LocalPosition: t.fromVector = transform.localPosition; break;
    case TweenProperty::LocalRotation: t.fromRotation = transform.localRotation; break;
  }
}

// Poses the target for the time played so far; true once the last pass is over.
bool play(TweenState& t, Transform& transform) {
  const bool forever = t.loops < 0;
  const double passes = forever ? 0.0 : static_cast<double>(std::max(1, t.loops));
  const bool pingPong = t.loopType == LoopType::PingPong;
  if (!(t.duration > 0.0)) {
    applyEnd(t, transform, !(pingPong && !forever && static_cast<int>(passes) % 2 == 0));
    return !forever;
  }
  if (!forever && t.elapsed + kEndTolerance >= passes * t.duration) {
    const bool lastForward = !pingPong || (static_cast<std::int64_t>(passes) - 1) % 2 == 0;
    applyEnd(t, transform, lastForward);
    return true;
  }
  const double pass = std::floor((t.elapsed + kEndTolerance) / t.duration);
  const double into = std::clamp((t.elapsed - pass * t.duration) / t.duration, 0.0, 1.0);
  const bool forward = !pingPong || std::fmod(pass, 2.0) < 0.5;
  const float x = static_cast<float>(forward ? into : 1.0 - into);
  apply(t, transform, evaluateEase(t.ease, x));
  return false;
}

// Where an engine's runner was last found.
struct RunnerCache {
  ComponentId runner{};
};

}  // namespace

Tweens::~Tweens() = default;

Tweens& Tweens::of(World& world) {
  // One lookup per world, kept by its engine and checked each time: the id names its
  // world, so a runner of an ended world is never taken for this one's.
  ComponentId& cachedRunner = world.engine().service<RunnerCache>().runner;
  if (cachedRunner.world == world.id()) {
    auto* runner = dynamic_cast<TweenRunner*>(world.component(cachedRunner));
    if (runner && !runner->gameObject().isDestroyPending()) return runner->tweens();
  }
  TweenRunner* runner = world.findComponent<TweenRunner>(true);
  if (runner && runner->gameObject().isDestroyPending()) runner = nullptr;
  if (!runner) {
    GameObject& holder = world.createObject(TweenRunner::kObjectName);
    world.dontDestroyOnLoad(holder.ref());
    runner = &holder.addComponent<TweenRunner>(world.time(), world.log());
  }
  cachedRunner = runner->id();
  return runner->tweens();
}

Tween Tweens::add(ObjectRef target, float seconds, const std::shared_ptr<TweenState>& state) {
  GameObject* object = target.get();
  if (!object) {
    log_->warning("tweens: the target is missing; nothing to tween");
    return {};
  }
  // A target of another engine's world moves with that world's frames and clock.
  if (&object->world().time() != clock_) return of(object->world()).add(target, seconds, state);
  // Two tweens of one property of one object would fight frame by frame; the newer one
  // takes it over and the older ends where it stands, without its callback.
  for (auto& t : tweens_) {
    if (!t->ended && t->target.id() == target.id() && t->property == state->property) t->ended = true;
  }
  state->target = target;
  state->duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  state->createdFrame = clock_->frameCount();
  tweens_.push_back(state);
  return Tween(state);
}

Tween Tweens::scale(ObjectRef target, Vec3 to, float seconds) {
  auto s = std::make_shared<TweenState>();
  s->property = TweenProperty::Scale;
  s->toVector = to;
  return add(target, seconds, s);
}

Tween Tweens::localRotation(ObjectRef target, Quat to, float seconds) {
  auto s = std::make_shared<TweenState>();
  s->property = TweenProperty::LocalRotation;
  s->toRotation = to;
  return add(target, seconds, s);
}

Tween Tweens::localPosition(ObjectRef target, Vec3 to, float seconds) {
  auto s = std::make_shared<TweenState>();
  s->property = TweenProperty::LocalPosition;
  s->toVector = to;
  return add(target, seconds, s);
}

void Tweens::kill(const Tween& tween) {
  if (auto s = tween.state_.lock()) s->ended = true;
}

void Tweens::killAll(ObjectRef target) {
  if (GameObject* object = target.get(); object && &object->world().time() != clock_) {
    of(object->world()).killAll(target);
    return;
  }
  // By id, so tweens of a target already gone go too.
  for (auto& t : tweens_) {
    if (t->target.id() == target.id()) t->ended = true;
  }
}

std::size_t Tweens::activeCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->ended && t->target.get() != nullptr;
  }));
}

void Tweens::tick(double scaledDt, double unscaledDt) {
  const std::int64_t frame = clock_->frameCount();
  // By index, holding each tween: a callback may start new tweens (they move from the next
  // frame on) or kill others.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenState> t = tweens_[i];
    if (t->ended) continue;
    GameObject* object = t->target.get();
    if (!object || object->isDestroyPending()) {
      t->ended = true;  // silently: nothing was completed
      continue;
    }
    if (t->createdFrame == frame) continue;
    double dt = t->realtime ? unscaledDt : scaledDt;
    if (!(dt > 0.0)) dt = 0.0;
    if (t->delay > 0.0) {
      t->delay -= dt;
      if (t->delay > kEndTolerance) continue;
      dt = std::max(0.0, -t->delay);
      t->delay = 0.0;
    }
    if (!t->started) {
      captureStart(*t, object->transform());
      t->started = true;
    }
    t->elapsed += dt;
    if (play(*t, object->transform())) {
      t->ended = true;
      auto done = std::move(t->onComplete);
      t->onComplete = nullptr;
      if (done) done();
    }
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->ended; });
}

}  // namespace cb
