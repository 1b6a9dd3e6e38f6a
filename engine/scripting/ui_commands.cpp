/*
 * Lets scripts press the interface by pixel or by focus key. The "tap" and "key" handlers are
 * lambdas stored in the runner, and they hold a reference to its engine, which must outlive them.
 * Both check the screen size first. A press looks up the button, keeps its path, then presses
 * through UiPointer or UiFocus and answers with that path. A refused command leaves as
 * ScriptError.
 */
#include "engine/scripting/ui_commands.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/scripting/script_fields.h"
#include "engine/scripting/script_runner.h"
#include "engine/input/input.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_pointer.h"

namespace cb {

namespace {

using Json = ScriptRunner::Json;

// The screen a command's pixels are on: 1280x720 unless it says otherwise. Layouts divide by
// it, so a screen with no size is refused for taps and focus moves alike.
Vec2 screenOf(const Json& cmd) {
  const Vec2 screen(optionalFloat(cmd, "width", 1280.0f), optionalFloat(cmd, "height", 720.0f));
  // A negated test, so a NaN size, which compares false with everything, is refused too.
  if (!(screen.x > 0 && screen.y > 0)) throw ScriptError{"the screen size must be positive"};
  return screen;
}

}  // namespace

void addInterfaceCommands(ScriptRunner& runner) {
  runner.addCommand("tap", [&engine = runner.engine()](const Json& cmd) {
    if (!cmd.contains("x") || !cmd.contains("y")) throw ScriptError{"tap needs \"x\" and \"y\""};
    const Vec2 screen = screenOf(cmd);
    const Vec2 window(needFloat(cmd, "x"), needFloat(cmd, "y"));
    World& world = engine.world();
    const Vec2 point = UiPointer::fromWindow(window, screen);
    ObjectRef target = UiPointer::hitTest(world, point, screen);
    GameObject* button = target.get();
    if (!button) throw ScriptError{"nothing to press at that point"};
    // The path is copied before the press, since the bindings a press runs may destroy the button.
    const std::string path = button->path();
    if (!UiPointer::tap(world, point, screen)) throw ScriptError{"the press on " + path + " failed"};
    return Json{{"pressed", path}};
  });
  // The keyboard's and controller's keys as the desktop maps them: the back key, the
  // focus moves and the press of the focused button.
  runner.addCommand("key", [&engine = runner.engine()](const Json& cmd) {
    const std::string name = needString(cmd, "name");
    // Read for every key, so even "back" fails when given a zero width.
    const Vec2 screen = screenOf(cmd);
    World& world = engine.world();
    if (name == "back") {
      Input::of(engine).pressBack();
      return Json::object();
    }
    if (name == "enter") {
      GameObject* focused = UiFocus::focused(world, screen).get();
      if (!focused) throw ScriptError{"nothing has the focus"};
      const std::string path = focused->path();
      if (!UiFocus::submit(world, screen)) throw ScriptError{"the press on " + path + " failed"};
      return Json{{"pressed", path}};
    }
    // The last arm also catches unknown names, so "jump" would give Right here; the check below
    // must stay ahead of the move.
    const FocusMove move = name == "up"     ? FocusMove::Up
                           : name == "down" ? FocusMove::Down
                           : name == "left" ? FocusMove::Left
                                            : FocusMove::Right;
    if (name != "up" && name != "down" && name != "left" && name != "right") {
      throw ScriptError{"unknown key \"" + name + "\" (known: back, up, down, left, right, enter)"};
    }
    UiFocus::move(world, screen, move);
    GameObject* focused = UiFocus::focused(world, screen).get();
    // Having no focus after a move is not a failure: the reply then carries an empty path.
    return Json{{"focus", focused ? focused->path() : std::string()}};
  });
}

std::string interfaceCommandsUsage() {
  return "  {\"cmd\":\"tap\",\"x\":640,\"y\":40}      a tap at window pixels from the top-left of a 1280x720\n"
         "                                   screen (\"width\"/\"height\" for another) -> the button pressed\n"
         "  {\"cmd\":\"key\",\"name\":\"down\"}      back, up, down, left, right (-> the focused button), enter\n";
}

}  // namespace cb
