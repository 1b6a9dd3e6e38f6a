#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/sdl/sdl_input.h"

namespace cb::test {
namespace {

// SDL key codes: printable keys are their characters; the arrows are scancodes with bit 30.
constexpr int kArrow = 1 << 30;

struct KeyCase {
  const char* name;
  int key;
  std::vector<std::string> buttons;
  int dx;
  int dy;
  bool back;
};

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, EachKeyDoesWhatThePlayerIsTold) {
  const KeyCase& c = GetParam();
  const KeyAction a = keyAction(c.key);
  std::vector<std::string> buttons(a.buttons.begin(), a.buttons.end());
  EXPECT_EQ(buttons, c.buttons);
  EXPECT_EQ(a.dx, c.dx);
  EXPECT_EQ(a.dy, c.dy);
  EXPECT_EQ(a.back, c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    ::testing::Values(KeyCase{"W", 'w', {}, 0, 1, false}, KeyCase{"A", 'a', {}, -1, 0, false},
                      KeyCase{"S", 's', {}, 0, -1, false}, KeyCase{"D", 'd', {}, 1, 0, false},
                      KeyCase{"Up", kArrow | 82, {}, 0, 1, false}, KeyCase{"Down", kArrow | 81, {}, 0, -1, false},
                      KeyCase{"Left", kArrow | 80, {}, -1, 0, false}, KeyCase{"Right", kArrow | 79, {}, 1, 0, false},
                      KeyCase{"Space", ' ', {"Jump"}, 0, 0, false}, KeyCase{"J", 'j', {"Punch", "Fire1"}, 0, 0, false},
                      KeyCase{"K", 'k', {"Kick"}, 0, 0, false}, KeyCase{"L", 'l', {"Special"}, 0, 0, false},
                      KeyCase{"Escape", 27, {}, 0, 0, true}, KeyCase{"Unbound", 'q', {}, 0, 0, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct PadCase {
  const char* name;
  int button;  // SDL_GameControllerButton
  std::vector<std::string> buttons;
  bool back;
};

class PadMap : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadMap, EachControllerButtonDoesWhatThePlayerIsTold) {
  const PadCase& c = GetParam();
  const KeyAction a = padAction(c.button);
  std::vector<std::string> buttons(a.buttons.begin(), a.buttons.end());
  EXPECT_EQ(buttons, c.buttons);
  EXPECT_EQ(a.back, c.back);
}

INSTANTIATE_TEST_SUITE_P(Pad, PadMap,
                         ::testing::Values(PadCase{"A", 0, {"Jump"}, false}, PadCase{"B", 1, {}, true},
                                           PadCase{"X", 2, {"Punch", "Fire1"}, false}, PadCase{"Y", 3, {"Kick"}, false},
                                           PadCase{"Back", 4, {}, true}, PadCase{"RightShoulder", 10, {"Special"}, false}),
                         [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cb::test
