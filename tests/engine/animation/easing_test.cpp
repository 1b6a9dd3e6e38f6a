// Penner's curves: exact ends and a few values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/animation/easing.h"

namespace cb {
namespace {

// Relies on the enumerators running from 0 without gaps and on `InOutBounce` being the last; a
// curve added after it would go untested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(easeName(e)));
    // Exact comparison on purpose: a tolerance would hide a curve that ends just short of its
    // target.
    EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
    EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(evaluateEase(e, 2.0f), 1.0f);
    // NaN fails every ordered comparison, so a plain range check can let it through; it has to
    // come out as 0.
    EXPECT_EQ(evaluateEase(e, std::nanf("")), 0.0f);
    EXPECT_TRUE(std::isfinite(evaluateEase(e, 0.37f)));
  }
}

TEST(Easing, InOutCurvesPassTheMiddleAtHalf) {
  const Ease inOut[] = {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine,
                        Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
  for (Ease e : inOut) EXPECT_NEAR(evaluateEase(e, 0.5f), 0.5f, 1e-6) << easeName(e);
}

// `expected` is a double, so the worked values are not rounded to float before the comparison.
struct Known {
  Ease ease;
  float t;
  double expected;
};

// In and out curves mirror each other, in(t) = 1 - out(1 - t): the bounce pair at 0.5 gives
// 0.234375 and 0.765625, which add up to 1. `InBack` comes to 0.25 * (1.35079 - 1.70158), about
// -0.0877, so results may leave the range from 0 to 1 between the ends.
TEST(Easing, KnownValues) {
  const double s = 1.70158;
  const Known cases[] = {
      {Ease::OutBounce, 0.5f, 0.765625},
      {Ease::InBounce, 0.5f, 0.234375},
      {Ease::OutBounce, 0.2f, 7.5625 * 0.04},
      {Ease::InQuad, 0.5f, 0.25},
      {Ease::OutQuad, 0.5f, 0.75},
      {Ease::InOutQuad, 0.25f, 0.125},
      {Ease::InCubic, 0.5f, 0.125},
      {Ease::OutCubic, 0.5f, 0.875},
      {Ease::InQuart, 0.5f, 0.0625},
      {Ease::InQuint, 0.5f, 0.03125},
      {Ease::Linear, 0.3f, 0.3},
      {Ease::InSine, 0.5f, 1.0 - std::cos(std::numbers::pi / 4.0)},
      {Ease::OutSine, 0.5f, std::sin(std::numbers::pi / 4.0)},
      {Ease::InExpo, 0.5f, 0.03125},
      {Ease::OutExpo, 0.5f, 0.96875},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
      {Ease::InBack, 0.5f, 0.25 * ((s + 1.0) * 0.5 - s)},  // below zero: it draws back first
      {Ease::OutElastic, 0.5f, 1.0 + std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2.0 * std::numbers::pi / 0.3)},
  };
  for (const Known& k : cases) {
    EXPECT_NEAR(evaluateEase(k.ease, k.t), k.expected, 1e-6) << easeName(k.ease) << " at " << k.t;
  }
}

TEST(Easing, NamesRoundTrip) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    // Also fails if two curves share a name, since a name can lead back to only one of them.
    EXPECT_EQ(easeFromName(easeName(e)), e);
  }
  EXPECT_EQ(easeFromName("OutBounce"), Ease::OutBounce);
  // Lookup is case-sensitive, and an unknown name gives an empty optional, not a default curve.
  EXPECT_EQ(easeFromName("outbounce"), std::nullopt);
}

}  // namespace
}  // namespace cb
