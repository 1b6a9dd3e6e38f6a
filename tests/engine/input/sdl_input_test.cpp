// The desktop's keys onto the game's input and the interface focus, fed SDL's own events
// (no window is needed for keyboard events).
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <string>

#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/ui/ui_input_target.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_focus.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

// Passed to handle for both of its size arguments and again to UiFocus::focused, so the focus a
// test asks about is worked out for the same screen as the events that moved it.
const Vec2 kScreen{1280.0f, 720.0f};

// Hands made-up events straight to SdlInput::handle, so no SDL event queue is involved and an
// event's effect can be read from input() as soon as the call returns.
class SdlKeys : public EngineTest {
 protected:
  // The event starts zeroed and gets only a type and a key symbol; scancode, modifiers and repeat
  // count stay zero, so a test rests on the symbol alone.
  void key(SDL_Keycode k, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    sdl.handle(e, input(), UiInputTarget(world()), kScreen, kScreen);
  }
  // Down and up arrive with no endFrame between them, so whatever reacts to the tap must do so
  // within the two calls.
  void tapKey(SDL_Keycode k) {
    key(k, true);
    key(k, false);
  }

  SdlInput sdl;
};

TEST_F(SdlKeys, ARemappedKeyDrivesItsActionAndTheOldOneNoLonger) {
  key(SDLK_SPACE);
  EXPECT_TRUE(input().getButton("Jump"));
  // Space is let go before the remap. Otherwise the later check that it no longer jumps could be
  // muddled by a press still held from the old mapping.
  key(SDLK_SPACE, false);
  ASSERT_TRUE(sdl.setKey("Jump", "K"));
  EXPECT_EQ(sdl.keyName("Jump"), "K");
  key(SDLK_SPACE);
  EXPECT_FALSE(input().getButton("Jump"));
  key(SDLK_k);
  EXPECT_TRUE(input().getButton("Jump"));
  // An unknown key name and an unknown action are both refused, and neither attempt disturbs the K
  // that Jump already has.
  EXPECT_FALSE(sdl.setKey("Jump", "no such key"));
  EXPECT_FALSE(sdl.setKey("Fly", "K"));
  EXPECT_EQ(sdl.keyName("Jump"), "K");
}

TEST_F(SdlKeys, TheNextKeyAfterARemapRequestBecomesTheKeyAndEscapeCancels) {
  input().requestKeyCapture("Left");
  tapKey(SDLK_q);
  auto captured = input().takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->action, "Left");
  EXPECT_EQ(captured->keyName, "Q");
  // Taking the answer empties it, so a caller that polls once a frame handles a capture once.
  EXPECT_FALSE(input().takeCapturedKey()) << "handed over once";
  key(SDLK_q);
  EXPECT_LT(input().getAxis("Horizontal"), 0.0f);
  key(SDLK_q, false);

  // Cancelling still produces an answer, with an empty key name. That lets the asker tell
  // "cancelled" from "still waiting", where there is no answer at all.
  input().requestKeyCapture("Right");
  tapKey(SDLK_ESCAPE);
  captured = input().takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->keyName, "") << "cancelled";
  EXPECT_FALSE(input().backPressed()) << "the Escape that cancels is not the back key";
  EXPECT_EQ(sdl.keyName("Right"), "D");
}

TEST_F(SdlKeys, ARemapRequestedFramesBeforeTheKeyStillTakesIt) {
  input().requestKeyCapture("Jump");
  // A request has to outlive endFrame, unlike a button's press, which lasts one frame. Were it
  // cleared there, the tap below would find nobody waiting.
  for (int i = 0; i < 30; ++i) input().endFrame();  // the player looks for the key
  tapKey(SDLK_h);
  auto captured = input().takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->keyName, "H");
  EXPECT_EQ(sdl.keyName("Jump"), "H");
  key(SDLK_h);
  EXPECT_TRUE(input().getButton("Jump"));
}

TEST_F(SdlKeys, EachActionKeyTakesItsNewKeyAndLeavesTheOld) {
  // None of the new keys is an old key in this table, so one row's remap cannot change what a
  // later row expects.
  const struct {
    const char* action;
    SDL_Keycode oldKey;
    SDL_Keycode newKey;
  } cases[] = {{"Kick", SDLK_k, SDLK_u},      {"Special", SDLK_l, SDLK_o}, {"Transform", SDLK_m, SDLK_t},
               {"HeroForm", SDLK_h, SDLK_y}, {"Lift", SDLK_e, SDLK_r}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    input().requestKeyCapture(c.action);
    tapKey(c.newKey);
    ASSERT_TRUE(input().takeCapturedKey());
    key(c.oldKey);
    EXPECT_FALSE(input().getButton(c.action));
    // The old key goes up before the new one goes down, so the action's button can only come from
    // the new key.
    key(c.oldKey, false);
    key(c.newKey);
    EXPECT_TRUE(input().getButton(c.action));
    key(c.newKey, false);
  }
}

// Keys are swapped rather than shared: Left starts on A and Right on D, and giving D to Left hands
// A to Right, so neither action is left without a key.
TEST_F(SdlKeys, ARemapOntoAnotherActionsKeyGivesThatActionTheOldKey) {
  input().requestKeyCapture("Left");
  tapKey(SDLK_d);  // Right's key
  auto captured = input().takeCapturedKey();
  ASSERT_TRUE(captured);
  std::map<std::string, std::string> keys;
  for (const auto& k : captured->keys) keys[k.action] = k.keyName;
  EXPECT_EQ(keys["Left"], "D");
  EXPECT_EQ(keys["Right"], "A");
  EXPECT_EQ(keys["Jump"], "Space");
  EXPECT_EQ(keys.size(), Input::keyActions().size()) << "the whole key map comes with the answer";
  key(SDLK_d);
  // A full -1 here and a full 1 below show each key pulling one way only.
  EXPECT_EQ(input().getAxis("Horizontal"), -1.0f);
  key(SDLK_d, false);
  key(SDLK_a);
  EXPECT_EQ(input().getAxis("Horizontal"), 1.0f);
}

TEST_F(SdlKeys, EveryActionHasAKeyOfItsOwn) {
  std::map<std::string, std::string> owner;
  for (const std::string& action : Input::keyActions()) {
    const std::string name = sdl.keyName(action);
    EXPECT_FALSE(name.empty()) << action;
    // emplace reports false when the name is already taken and leaves the first owner in place, so
    // the message can name both actions.
    EXPECT_TRUE(owner.emplace(name, action).second) << action << " and " << owner[name] << " share " << name;
  }
}

TEST_F(SdlKeys, TheMonsterLevelsButtonsHaveAPadButtonEach) {
  const struct {
    SDL_GameControllerButton pad;
    const char* button;
  } cases[] = {{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Transform"},
               {SDL_CONTROLLER_BUTTON_LEFTSTICK, "HeroForm"},
               {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Lift"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(c.pad);
    sdl.handle(e, input(), UiInputTarget(world()), kScreen, kScreen);
    // Comparing addresses picks out the pressed row among the three, so the other two buttons must
    // stay up. Both loops need references for this; a copy would have an address of its own.
    for (const auto& other : cases) EXPECT_EQ(input().getButtonDown(other.button), &other == &c) << other.button;
    e.type = SDL_CONTROLLERBUTTONUP;
    sdl.handle(e, input(), UiInputTarget(world()), kScreen, kScreen);
    // Ends the frame so that this row's press is not still counted as fresh when the next row
    // looks at all three buttons.
    input().endFrame();
    EXPECT_FALSE(input().getButton(c.button));
  }
}

// B gives the same empty answer as Escape does, is not also taken as the back key, and leaves Kick
// on K.
TEST_F(SdlKeys, TheControllersBackButtonCancelsARemapToo) {
  input().requestKeyCapture("Kick");
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  sdl.handle(e, input(), UiInputTarget(world()), kScreen, kScreen);
  auto captured = input().takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->keyName, "");
  EXPECT_FALSE(input().backPressed());
  EXPECT_EQ(sdl.keyName("Kick"), "K");
}

// A pad's A both presses the focused button and jumps: on a paused level's Resume it must
// only resume.
TEST_F(SdlKeys, APadsAOnResumeResumesWithoutJumping) {
  GameObject& c = UiBuilder::canvas(world(), "Pause");
  c.getComponent<Canvas>()->navigable = true;
  Button& resume = UiBuilder::button(c, "Resume", "", Placement::at({0.5f, 0.5f}, {0, 0}, {300, 90}));
  // Lifts the hold from inside the button press, so input is already free again while handle is
  // still dealing with the same A event.
  resume.listeners.push_back([this] { input().holdBackPresses(false); });
  input().holdBackPresses(true);
  tapKey(SDLK_DOWN);
  // Without the focus on Resume, A would press nothing and the checks on Jump would prove nothing.
  ASSERT_TRUE(UiFocus::focused(world(), kScreen) == resume.object());
  SDL_Event a{};
  a.type = SDL_CONTROLLERBUTTONDOWN;
  a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  sdl.handle(a, input(), UiInputTarget(world()), kScreen, kScreen);
  EXPECT_FALSE(input().getButtonDown("Jump")) << "in the frame of the resume";
  input().endFrame();
  EXPECT_FALSE(input().getButton("Jump")) << "after the resume, A still held";
  // Only letting go and pressing again makes A a jump; the press that resumed stays spent for as
  // long as it is held.
  a.type = SDL_CONTROLLERBUTTONUP;
  sdl.handle(a, input(), UiInputTarget(world()), kScreen, kScreen);
  input().endFrame();
  a.type = SDL_CONTROLLERBUTTONDOWN;
  sdl.handle(a, input(), UiInputTarget(world()), kScreen, kScreen);
  EXPECT_TRUE(input().getButtonDown("Jump")) << "the next press jumps";
}

TEST_F(SdlKeys, ArrowsMoveTheFocusAndEnterPressesIt) {
  GameObject& c = UiBuilder::canvas(world(), "Menu");
  c.getComponent<Canvas>()->navigable = true;
  int pressed = 0;
  Button& top = UiBuilder::button(c, "Top", "", Placement::at({0, 0}, {100, 500}, {200, 80}));
  Button& bottom = UiBuilder::button(c, "Bottom", "", Placement::at({0, 0}, {100, 200}, {200, 80}));
  bottom.listeners.push_back([&pressed] { ++pressed; });
  // With nothing focused yet, the first Down lands on the top button instead of stepping past it.
  // The second goes from y 500 to y 200, since y grows upwards.
  tapKey(SDLK_DOWN);
  EXPECT_TRUE(UiFocus::focused(world(), kScreen) == top.object());
  tapKey(SDLK_DOWN);
  EXPECT_TRUE(UiFocus::focused(world(), kScreen) == bottom.object());
  // A tap is a press and a release, yet it must run the listener once, not twice.
  tapKey(SDLK_RETURN);
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace cb::test
