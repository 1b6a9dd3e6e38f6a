#include "engine/scripting/ui_commands.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scripting/script_fields.h"
#include "engine/scripting/script_runner.h"
#include "engine/ui/ui_pointer.h"

namespace cb {

using Json = ScriptRunner::Json;

void addInterfaceCommands(ScriptRunner& runner) {
  runner.addCommand("tap", [](const Json& cmd) {
    if (!cmd.contains("x") || !cmd.contains("y")) throw ScriptError{"tap needs \"x\" and \"y\""};
    const Vec2 screen(optionalFloat(cmd, "width", 1280.0f), optionalFloat(cmd, "height", 720.0f));
    if (screen.x <= 0 || screen.y <= 0) throw ScriptError{"the screen size must be positive"};
    const Vec2 window(needFloat(cmd, "x"), needFloat(cmd, "y"));
    World& world = Engine::current().world();
    const Vec2 point = UiPointer::fromWindow(window, screen);
    ObjectRef target = UiPointer::hitTest(world, point, screen);
    GameObject* button = target.get();
    if (!button) throw ScriptError{"nothing to press at that point"};
    const std::string path = button->path();
    if (!UiPointer::tap(world, point, screen)) throw ScriptError{"the press on " + path + " failed"};
    return Json{{"pressed", path}};
  });
}

std::string interfaceCommandsUsage() {
  return "  {\"cmd\":\"tap\",\"x\":640,\"y\":40}      a tap at window pixels from the top-left of a 1280x720\n"
         "                                   screen (\"width\"/\"height\" for another) -> the button pressed\n";
}

}  // namespace cb
