// What each key and controller button does in a fight, as a table, fed SDL's own events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/ui/ui_input_target.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

const Vec2 kScreen{1280.0f, 720.0f};
// Every one of these is checked for every row, so a key that also holds a button it should not
// fails too.
const std::vector<std::string> kButtons{"Jump", "Punch", "Kick", "Special", "Fire1"};

// One row of the table: the press to send, then the buttons, axes and back key expected while it
// is down.
struct Press {
  const char* name;
  bool pad;    // a controller button, else a key
  int code;    // SDL_Keycode or SDL_GameControllerButton
  std::vector<std::string> buttons;  // held while it is
  float h;
  float v;
  bool back;
};

// Serves both the table tests and the plain ones. A plain TEST_F here must not call GetParam(),
// since it has no row.
class KeyMap : public EngineTest, public ::testing::WithParamInterface<Press> {
 protected:
  // Builds the event SDL would send for the press. Only pad and code are read, so a row used just
  // for sending can leave its expectations empty.
  void send(const Press& p, bool down) {
    SDL_Event e{};
    if (p.pad) {
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button = static_cast<Uint8>(p.code);
    } else {
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      // Keys are told apart by keycode, not by scancode, so the rows name SDLK values.
      e.key.keysym.sym = p.code;
    }
    sdl.handle(e, input(), UiInputTarget(world()), kScreen, kScreen);
  }
  // Remembers what is held from one event to the next, so a press and its release must go through
  // the same instance.
  SdlInput sdl;
};

TEST_P(KeyMap, EachKeyDoesWhatThePlayerIsToldAndLettingGoUndoesIt) {
  const Press& p = GetParam();
  send(p, true);
  const Input& in = input();
  for (const std::string& b : kButtons) {
    // A button missing from the row is expected to be up, not ignored.
    const bool want = std::find(p.buttons.begin(), p.buttons.end(), b) != p.buttons.end();
    EXPECT_EQ(in.getButton(b), want) << b;
  }
  EXPECT_EQ(in.getAxis("Horizontal"), p.h);
  EXPECT_EQ(in.getAxis("Vertical"), p.v);
  EXPECT_EQ(in.backPressed(), p.back);
  // Letting go must bring both axes back to zero and leave no button held; for rows that never
  // moved them this shows the release adds nothing.
  send(p, false);
  for (const std::string& b : kButtons) EXPECT_FALSE(in.getButton(b)) << b;
  EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(in.getAxis("Vertical"), 0.0f);
}

// Each row becomes a test named after its first member, so names must be unique and made of
// letters, digits or underscores. J and PadX hold Punch and Fire1 together, while the unbound Q
// shows that an unknown key does nothing.
INSTANTIATE_TEST_SUITE_P(
    Fight, KeyMap,
    ::testing::Values(Press{"W", false, SDLK_w, {}, 0, 1, false}, Press{"A", false, SDLK_a, {}, -1, 0, false},
                      Press{"S", false, SDLK_s, {}, 0, -1, false}, Press{"D", false, SDLK_d, {}, 1, 0, false},
                      Press{"Up", false, SDLK_UP, {}, 0, 1, false}, Press{"Left", false, SDLK_LEFT, {}, -1, 0, false},
                      Press{"Space", false, SDLK_SPACE, {"Jump"}, 0, 0, false},
                      Press{"J", false, SDLK_j, {"Punch", "Fire1"}, 0, 0, false},
                      Press{"K", false, SDLK_k, {"Kick"}, 0, 0, false}, Press{"L", false, SDLK_l, {"Special"}, 0, 0, false},
                      Press{"Escape", false, SDLK_ESCAPE, {}, 0, 0, true}, Press{"Unbound", false, SDLK_q, {}, 0, 0, false},
                      Press{"PadA", true, SDL_CONTROLLER_BUTTON_A, {"Jump"}, 0, 0, false},
                      Press{"PadX", true, SDL_CONTROLLER_BUTTON_X, {"Punch", "Fire1"}, 0, 0, false},
                      Press{"PadY", true, SDL_CONTROLLER_BUTTON_Y, {"Kick"}, 0, 0, false},
                      Press{"PadRightShoulder", true, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"Special", "Fire1"}, 0, 0, false},
                      Press{"PadB", true, SDL_CONTROLLER_BUTTON_B, {}, 0, 0, true},
                      Press{"PadLeft", true, SDL_CONTROLLER_BUTTON_DPAD_LEFT, {}, -1, 0, false},
                      Press{"PadUp", true, SDL_CONTROLLER_BUTTON_DPAD_UP, {}, 0, 1, false}),
    [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.name); });

TEST_F(KeyMap, TwoPressesHoldingOneButtonLetItGoOnlyWhenBothDo) {
  const Press key{"J", false, SDLK_j, {}, 0, 0, false};
  const Press pad{"PadX", true, SDL_CONTROLLER_BUTTON_X, {}, 0, 0, false};
  send(key, true);
  send(pad, true);
  send(key, false);
  // J is up but the pad's X still holds Punch. Were the button a plain on and off flag, the key's
  // release would have dropped it here.
  EXPECT_TRUE(input().getButton("Punch"));
  send(pad, false);
  EXPECT_FALSE(input().getButton("Punch"));
}

TEST_F(KeyMap, ARemappedAttackKeyPunchesToo) {
  // Only Fire1 is given the new key, yet Punch must follow it, just as J holds both in the table.
  // If the remap were refused, the press below would prove nothing, so the test stops here.
  ASSERT_TRUE(sdl.setKey("Fire1", "H"));
  send(Press{"H", false, SDLK_h, {}, 0, 0, false}, true);
  EXPECT_TRUE(input().getButton("Punch"));
}

}  // namespace
}  // namespace cb::test
