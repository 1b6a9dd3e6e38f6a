/*
 * Connects a script runner to one engine's autopilot, world hash and random source. Each handler
 * looks up what it needs from the captured engine when the command runs, applies an optional
 * change first and then reads the state back, so the reply shows the result of the change.
 */
#include "engine/scripting/autopilot_commands.h"

#include "engine/autopilot/autopilot.h"
#include "engine/runtime/engine.h"
#include "engine/determinism/world_hash.h"
#include "engine/scripting/script_fields.h"
#include "engine/scripting/script_runner.h"

namespace cb {
namespace {

using Json = ScriptRunner::Json;

Json point(const Vec3& p) { return Json::array({p.x, p.y, p.z}); }

Json stateJson(const Autopilot& pilot) {
  const AutopilotCommand& c = pilot.lastCommand();
  Json j{{"on", pilot.on()}, {"presses", pilot.presses()}};
  // While the autopilot is off its last command is not reported, so only "on" and "presses"
  // appear.
  if (pilot.on()) {
    j["stick"] = Json::array({c.horizontal, c.vertical});
    // Without a target, "target" is null and "distance" is absent, so no stale distance can be
    // read.
    j["target"] = c.hasTarget ? point(c.target) : Json(nullptr);
    if (c.hasTarget) j["distance"] = c.targetDistance;
    j["striking"] = c.striking;
  }
  return j;
}

}  // namespace

void addAutopilotCommands(ScriptRunner& runner, Engine& engine) {
  runner.addCommand("autopilot", [&engine](const Json& cmd) {
    Autopilot& pilot = Autopilot::of(engine);
    if (auto it = cmd.find("on"); it != cmd.end()) {
      if (!it->is_boolean()) throw ScriptError{"field \"on\" must be true or false"};
      pilot.setOn(it->get<bool>());
    }
    return stateJson(pilot);
  });
}

void addHashCommands(ScriptRunner& runner, Engine& engine) {
  runner.addCommand("hash", [&engine](const Json& cmd) {
    const WorldHash h = hashWorld(engine);
    Json j{{"hash", hashText(h.value)}, {"objects", h.objects}, {"fields", h.fields}};
    if (auto it = cmd.find("objects"); it != cmd.end()) {
      if (!it->is_boolean()) throw ScriptError{"field \"objects\" must be true or false"};
      // An "objects" field of false gives the same reply as leaving it out; the list of top
      // objects is hashed only on request.
      if (it->get<bool>()) {
        Json list = Json::array();
        for (const ObjectHash& o : hashTopObjects(engine.world())) {
          list.push_back(Json{{"name", o.name}, {"hash", hashText(o.value)}});
        }
        j["tops"] = list;
      }
    }
    return j;
  });
  // A long run gives each round its own seed, so every round plays the levels differently.
  runner.addCommand("seed", [&engine](const Json& cmd) {
    if (cmd.contains("value")) {
      // The lower bound of 0 keeps the cast to unsigned from wrapping: -1 is refused instead of
      // becoming 2^64-1. The upper bound is the largest signed value, 2^63-1.
      engine.random().setSeed(static_cast<std::uint64_t>(needWhole(cmd, "value", 0, INT64_MAX)));
    }
    return Json{{"seed", engine.random().seed()}};
  });
}

std::string autopilotCommandsUsage() {
  return R"(  {"cmd":"autopilot","on":true}    the autopilot plays the hero through the input (false: stops)
  {"cmd":"autopilot"}              whether it is on, its target and stick, presses so far
  {"cmd":"hash"}                   a hash of the world's state: same seed and input, same hash
  {"cmd":"seed","value":7}         reseeds the random source (without "value": reads its seed)
)";
}

}  // namespace cb
