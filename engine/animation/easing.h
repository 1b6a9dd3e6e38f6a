#pragma once
// Robert Penner's easing equations over normalized time: t in [0, 1] maps to a progress
// that is exactly 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot between).
#include <optional>
#include <string_view>

namespace cb {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// t outside [0, 1] is clamped first.
float evaluateEase(Ease ease, float t);

// "OutBounce" and so on, for data files.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace cb
