#include "engine/scripting/ui_commands.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scripting/script_runner.h"
#include "engine/ui/ui_pointer.h"

namespace cb {
namespace {

using Json = ScriptRunner::Json;

double number(const Json& cmd, const char* field, double fallback) {
  auto it = cmd.find(field);
  if (it == cmd.end()) return fallback;
  if (!it->is_number()) throw ScriptError{std::string("field \"") + field + "\" must be a number"};
  return it->get<double>();
}

}  // namespace

void addInterfaceCommands(ScriptRunner& runner) {
  runner.addCommand("tap", [](const Json& cmd) {
    if (!cmd.contains("x") || !cmd.contains("y")) throw ScriptError{"tap needs \"x\" and \"y\""};
    const Vec2 screen(static_cast<float>(number(cmd, "width", 1280)), static_cast<float>(number(cmd, "height", 720)));
    if (screen.x <= 0 || screen.y <= 0) throw ScriptError{"the screen size must be positive"};
    const Vec2 window(static_cast<float>(number(cmd, "x", 0)), static_cast<float>(number(cmd, "y", 0)));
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
