// The desktop's keys onto the game's input and the interface focus, fed SDL's own events
// (no window is needed for keyboard events).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_focus.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

const Vec2 kScreen{1280.0f, 720.0f};

class SdlKeys : public EngineTest {
 protected:
  SdlKeys() {
    Input::current().reset();
    UiFocus::clear();
  }
  ~SdlKeys() override {
    Input::current().reset();
    UiFocus::clear();
  }
  void key(SDL_Keycode k, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    sdl.handle(e, Input::current(), world(), kScreen, kScreen);
  }
  void tapKey(SDL_Keycode k) {
    key(k, true);
    key(k, false);
  }

  SdlInput sdl;
};

TEST_F(SdlKeys, ARemappedKeyDrivesItsActionAndTheOldOneNoLonger) {
  key(SDLK_SPACE);
  EXPECT_TRUE(Input::current().getButton("Jump"));
  key(SDLK_SPACE, false);
  ASSERT_TRUE(sdl.setKey("Jump", "K"));
  EXPECT_EQ(sdl.keyName("Jump"), "K");
  key(SDLK_SPACE);
  EXPECT_FALSE(Input::current().getButton("Jump"));
  key(SDLK_k);
  EXPECT_TRUE(Input::current().getButton("Jump"));
  EXPECT_FALSE(sdl.setKey("Jump", "no such key"));
  EXPECT_FALSE(sdl.setKey("Fly", "K"));
  EXPECT_EQ(sdl.keyName("Jump"), "K");
}

TEST_F(SdlKeys, TheNextKeyAfterARemapRequestBecomesTheKeyAndEscapeCancels) {
  Input::current().requestKeyCapture("Left");
  tapKey(SDLK_q);
  auto captured = Input::current().takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->action, "Left");
  EXPECT_EQ(captured->keyName, "Q");
  EXPECT_FALSE(Input::current().takeCapturedKey()) << "handed over once";
  key(SDLK_q);
  EXPECT_LT(Input::current().getAxis("Horizontal"), 0.0f);
  key(SDLK_q, false);

  Input::current().requestKeyCapture("Right");
  tapKey(SDLK_ESCAPE);
  captured = Input::current().takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->keyName, "") << "cancelled";
  EXPECT_FALSE(Input::current().backPressed()) << "the Escape that cancels is not the back key";
  EXPECT_EQ(sdl.keyName("Right"), "D");
}

TEST_F(SdlKeys, ArrowsMoveTheFocusAndEnterPressesIt) {
  GameObject& c = UiBuilder::canvas(world(), "Menu");
  c.getComponent<Canvas>()->navigable = true;
  int pressed = 0;
  Button& top = UiBuilder::button(c, "Top", "", Placement::at({0, 0}, {100, 500}, {200, 80}));
  Button& bottom = UiBuilder::button(c, "Bottom", "", Placement::at({0, 0}, {100, 200}, {200, 80}));
  bottom.listeners.push_back([&pressed] { ++pressed; });
  tapKey(SDLK_DOWN);
  EXPECT_TRUE(UiFocus::focused(world(), kScreen) == top.object());
  tapKey(SDLK_DOWN);
  EXPECT_TRUE(UiFocus::focused(world(), kScreen) == bottom.object());
  tapKey(SDLK_RETURN);
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace cb::test
