#include "engine/animation/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace cb {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // Penner's overshoot: about 10 %

double outBounce(double t) {
  constexpr double k = 7.5625;
  if (t < 1.0 / 2.75) return k * t * t;
  if (t < 2.0 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}

double inBounce(double t) { return 1.0 - outBounce(1.0 - t); }

double inElastic(double t, double period) {
  const double s = period / 4.0;
  t -= 1.0;
  return -(std::pow(2.0, 10.0 * t) * std::sin((t - s) * 2.0 * kPi / period));
}

double outElastic(double t, double period) {
  const double s = period / 4.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / period) + 1.0;
}

// Ends are handled by the caller; t is strictly inside (0, 1) here.
double inner(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0);
    case Ease::InOutQuad:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t;
      t -= 1.0;
      return -0.5 * (t * (t - 2.0) - 1.0);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1.0; return t * t * t + 1.0;
    case Ease::InOutCubic:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t * t;
      t -= 2.0;
      return 0.5 * (t * t * t + 2.0);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1.0; return -(t * t * t * t - 1.0);
    case Ease::InOutQuart:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t * t * t;
      t -= 2.0;
      return -0.5 * (t * t * t * t - 2.0);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1.0; return t * t * t * t * t + 1.0;
    case Ease::InOutQuint:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t * t * t * t;
      t -= 2.0;
      return 0.5 * (t * t * t * t * t + 2.0);
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1.0);
    case Ease::InExpo: return std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      t *= 2.0;
      if (t < 1.0) return 0.5 * std::pow(2.0, 10.0 * (t - 1.0));
      return 0.5 * (2.0 - std::pow(2.0, -10.0 * (t - 1.0)));
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: t -= 1.0; return std::sqrt(1.0 - t * t);
    case Ease::InOutCirc:
      t *= 2.0;
      if (t < 1.0) return -0.5 * (std::sqrt(1.0 - t * t) - 1.0);
      t -= 2.0;
      return 0.5 * (std::sqrt(1.0 - t * t) + 1.0);
    case Ease::InBack: return t * t * ((kBack + 1.0) * t - kBack);
    case Ease::OutBack: t -= 1.0; return t * t * ((kBack + 1.0) * t + kBack) + 1.0;
    case Ease::InOutBack: {
      const double s = kBack * 1.525;
      t *= 2.0;
      if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
      t -= 2.0;
      return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
    }
    case Ease::InElastic: return inElastic(t, 0.3);
    case Ease::OutElastic: return outElastic(t, 0.3);
    case Ease::InOutElastic:
      // The in-out form stretches the period by half, as Penner's does.
      t *= 2.0;
      if (t < 1.0) return 0.5 * inElastic(t, 0.45);
      return 0.5 * outElastic(t - 1.0, 0.45) + 0.5;
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5) return 0.5 * inBounce(t * 2.0);
      return 0.5 * outBounce(t * 2.0 - 1.0) + 0.5;
  }
  return t;
}

constexpr std::array<std::string_view, 31> kNames = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == kNames.size());

}  // namespace

float evaluateEase(Ease ease, float t) {
  // Exact ends, whatever the curve's arithmetic gives there: a tween must land on its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(inner(ease, static_cast<double>(t)));
}

std::string_view easeName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace cb
