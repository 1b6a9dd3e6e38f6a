#pragma once
// A shot camera: it turns to face its target every frame and, from 3 s of game time after
// it comes on, narrows its camera's field of view one degree a frame into a close-up,
// down to 2 degrees. Each frame's step waits out its own 3 s, so the narrowing follows the
// frames of 3 s before: a pause (slowed game time) holds it, and hiding the camera drops
// the steps still waiting (shown again, it resumes 3 s later from where it was).
#include <deque>

#include "engine/core/component.h"

namespace cb {

class LookAtCamera : public ComponentOf<LookAtCamera> {
 public:
  static constexpr const char* kTypeName = "LookAtCamera";

  static constexpr double kZoomDelay = 3.0;
  static constexpr float kStepDegrees = 1.0f;
  static constexpr float kClosestDegrees = 2.0f;

  ObjectRef Player;  // the target to face

  void update() override;
  void onDisable() override { pendingSteps_.clear(); }

  std::size_t pendingSteps() const { return pendingSteps_.size(); }

  static void describe(TypeBuilder<LookAtCamera>& t);

 private:
  std::deque<double> pendingSteps_;  // game times at which each frame's step is due
};

}  // namespace cb
