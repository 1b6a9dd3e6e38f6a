#pragma once
// Carries an engine's Tweens and ticks them once per frame. Tweens::of(world) adds it to a
// hidden object that survives loads; nothing else needs to.
#include <memory>

#include "engine/animation/tweens.h"
#include "engine/core/component.h"

namespace cb {

class TweenRunner : public ComponentOf<TweenRunner> {
 public:
  static constexpr const char* kTypeName = "TweenRunner";
  static constexpr const char* kObjectName = "[Tweens]";

  TweenRunner(const Time& clock, LogBook& log);
  // A copy does not take the tweens along: they belong to this runner's targets.
  TweenRunner(const TweenRunner& other);

  Tweens& tweens() { return *tweens_; }
  void lateUpdate() override;

 private:
  std::unique_ptr<Tweens> tweens_;
};

}  // namespace cb
