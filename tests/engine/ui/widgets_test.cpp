/*
 * Checks that widget setters keep their values in range, whether called directly or by operation
 * name, and that a slider passes its changes on to a bound component. State is also read back
 * through WidgetState, the interface that hides the concrete widget type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/widget_state.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace cb::test {
namespace {

using WidgetsTest = EngineTest;

TEST_F(WidgetsTest, FillAndAlphaStayBetweenZeroAndOne) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinities clamp to the nearer end, but NaN has no nearer end and must become 0. A plain
  // min/max clamp can let NaN through, depending on its argument order.
  const struct {
    float in, out;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {inf, 1}, {-inf, 0}, {std::nanf(""), 0}};
  auto& image = world().createObject("Bar").addComponent<Image>();
  for (const auto& c : cases) {
    image.setFill(c.in);
    image.setAlpha(c.in);
    EXPECT_EQ(image.fillAmount, c.out) << c.in;
    EXPECT_EQ(image.alpha(), c.out) << c.in;
  }
  // By name too, with an integer where a float goes.
  std::string error;
  ASSERT_TRUE(image.callOperation("SetFill", {Value(2)}, error)) << error;
  EXPECT_EQ(image.fillAmount, 1.0f);
  // Going through Component* first makes this a run-time cross-cast, as needed by code that holds
  // a component without knowing its class.
  const auto* state = dynamic_cast<const WidgetState*>(static_cast<Component*>(&image));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->widgetFill(), 1.0f);
}

TEST_F(WidgetsTest, SliderClampsAndReportsChangesWithTheValueLast) {
  auto& board = world().createObject("Board").addComponent<Scoreboard>();
  auto& slider = world().createObject("Volume").addComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  // The bound "music" fills the channel parameter, and the slider appends its new value as the
  // level.
  slider.bind(board.object(), "Scoreboard", "Volume", {Value("music")});

  const struct {
    float in, value;
  } cases[] = {{4, 4}, {4, 4}, {12, 10}, {-3, 0}, {std::nanf(""), 0}, {7.5f, 7.5f}};
  for (const auto& c : cases) {
    slider.setValue(c.in);
    EXPECT_EQ(slider.value, c.value) << c.in;
  }
  // Only changes are reported: the repeated 4 and the NaN landing on 0 again are not.
  EXPECT_EQ(board.calls, (std::vector<std::string>{"Volume music 4.000000", "Volume music 10.000000",
                                                   "Volume music 0.000000", "Volume music 7.500000"}));
  // 7.5 on the range 0 to 10 is three quarters of the way.
  EXPECT_EQ(slider.normalizedValue(), 0.75f);
}

// The text stays a string all the way, even when it looks like a number.
TEST_F(WidgetsTest, TextIsReadAndSetByName) {
  auto& text = world().createObject("Score").addComponent<Text>();
  std::string error;
  ASSERT_TRUE(text.callOperation("SetText", {Value("1000")}, error)) << error;
  const auto* state = dynamic_cast<const WidgetState*>(static_cast<Component*>(&text));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->widgetText(), "1000");
}

}  // namespace
}  // namespace cb::test
