#pragma once
// One tween as the manager keeps it. Internal to the animation module.
#include <cstdint>
#include <functional>

#include "engine/animation/easing.h"
#include "engine/animation/tween.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cb {

enum class TweenProperty { Scale, LocalRotation, LocalPosition };

struct TweenState {
  ObjectRef target;
  TweenProperty property = TweenProperty::Scale;
  Vec3 toVector{0.0f};
  Quat toRotation = kIdentityRotation;
  Vec3 fromVector{0.0f};
  Quat fromRotation = kIdentityRotation;
  double duration = 0.0;
  Ease ease = Ease::Linear;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  bool realtime = false;
  double delay = 0.0;
  std::function<void()> onComplete;

  std::int64_t createdFrame = 0;
  bool started = false;  // the start value has been read
  bool ended = false;
  double elapsed = 0.0;  // since the delay ran out
};

}  // namespace cb
