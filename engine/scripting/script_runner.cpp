/*
 * Runs a text script against one engine, one JSON command per line. run feeds each line to
 * runLine, which parses it, looks the name up in commands_, calls the handler, checks the optional
 * expectation and writes a single reply line. Handlers return the answer or throw, and runLine
 * turns the exceptions it catches into a failed reply, so the script goes on with the next line.
 * Game time moves only in the commands that run frames: load, frames and seconds. The others act
 * on the world as the last frame left it.
 */
#include "engine/scripting/script_runner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_registry.h"
#include "engine/core/widget_state.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/scripting/script_fields.h"

namespace cb {
namespace {

using Json = ScriptRunner::Json;

// Marked noreturn so that a function may end in fail without returning a value, as cmdPress does.
[[noreturn]] void fail(std::string message) { failScript(std::move(message)); }

// Deep enough for any command; a deeper line is refused before it is built, since turning
// it into values (and comparing or printing it) recurses once per level.
constexpr int kMaxCommandDepth = 64;

Json parseCommand(std::string_view line) {
  const Json::parser_callback_t depthLimit = [](int depth, Json::parse_event_t event, Json&) {
    // The parser reports the outermost object at depth 0, so 64 nested starts pass (depths 0 to
    // 63) and the next one, at depth 64, throws out of the parse. Both kinds of container count
    // towards the limit.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxCommandDepth) {
      fail("a command may nest at most " + std::to_string(kMaxCommandDepth) + " levels");
    }
    return true;
  };
  return Json::parse(line, depthLimit);
}

// Bad bytes (an echoed parse error, a stored string) become U+FFFD rather than stopping
// the script: one answer line per command, whatever it carries.
std::string dumpText(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Every field the expectation names must be in the reply with an equal value; objects are
// compared field by field the same way, so a script names only what it cares about.
bool matches(const Json& expected, const Json& actual) {
  // Extra fields in the reply are ignored: {"count":2} matches {"count":2,"ok":true}. An empty
  // expectation therefore matches any object.
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      auto found = actual.find(it.key());
      if (found == actual.end() || !matches(it.value(), *found)) return false;
    }
    return true;
  }
  if (expected.is_number() && actual.is_number()) {
    // Compared as doubles with a small tolerance, so 1 equals 1.0 and a float widened to double
    // still matches its decimal text: 0.3f reads as about 0.300000012, which is within 1e-6 of
    // 0.3.
    return std::abs(expected.get<double>() - actual.get<double>()) <= 1e-6;
  }
  // Lists land here as well, so their length and order must agree, and the number tolerance above
  // does not reach inside them.
  return expected == actual;
}

// Finds the component a command names: on the object given by path, or the first live one.
Component& findComponent(Engine& engine, const Json& cmd) {
  const std::string type = needString(cmd, "component");
  if (cmd.contains("object")) {
    const std::string path = needString(cmd, "object");
    GameObject* obj = engine.world().findByPath(path).get();
    if (!obj) fail("no object \"" + path + "\"");
    Component* c = obj->getComponent(type);
    if (!c) fail("object \"" + path + "\" has no " + type);
    return *c;
  }
  // Hidden and switched-off components count: a script reads a closed panel's controller too.
  auto all = engine.world().findComponentsByTypeName(type, true);
  if (all.empty()) fail("no live " + type);
  return *all.front();
}

}  // namespace

// The built-ins go in first, so a command added later under the same name takes the built-in's
// place.
ScriptRunner::ScriptRunner(Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) { addBuiltins(); }

void ScriptRunner::addCommand(std::string name, Handler handler) { commands_[std::move(name)] = std::move(handler); }

// Describes the object an id refers to. The generation is looked up together with the index, and
// an id that finds no object gives just "exists": false.
Json ScriptRunner::objectState(std::uint32_t index, std::uint32_t generation) const {
  ObjectId id;
  id.index = index;
  id.generation = generation;
  const GameObject* o = engine_.world().object(id);
  Json s;
  // An object waiting to be destroyed already counts as gone here, though its other fields are
  // still filled in below while it can be found.
  s["exists"] = o != nullptr && !o->isDestroyPending();
  if (!o) return s;
  s["name"] = o->name();
  s["active"] = o->activeInHierarchy();
  s["activeSelf"] = o->activeSelf();
  s["tag"] = o->tag();
  const Vec3 p = o->transform().position();
  s["position"] = {p.x, p.y, p.z};
  for (const auto& c : o->components()) {
    // Only components that implement WidgetState add these fields, and each getter may decline, so
    // a field is present only when some component supplies it. If two components supply the same
    // one, the later in the list wins.
    if (const auto* w = dynamic_cast<const WidgetState*>(c.get())) {
      if (auto t = w->widgetText()) s["text"] = *t;
      if (auto f = w->widgetFill()) s["fill"] = *f;
      if (auto a = w->widgetAlpha()) s["alpha"] = *a;
      if (auto playing = w->widgetPlaying()) s["playing"] = *playing;
      if (auto i = w->widgetInteractable()) s["interactable"] = *i;
      if (auto sp = w->widgetSprite()) s["sprite"] = *sp;
    }
  }
  return s;
}

// One handler per built-in command, by name.
void ScriptRunner::addBuiltins() {
  using Builtin = Json (ScriptRunner::*)(const Json&);
  static constexpr std::pair<const char*, Builtin> kBuiltins[] = {
      {"pref.set", &ScriptRunner::cmdPrefSet},
      {"pref.get", &ScriptRunner::cmdPrefGet},
      {"prefs", &ScriptRunner::cmdPrefs},
      {"static.set", &ScriptRunner::cmdStaticSet},
      {"static.get", &ScriptRunner::cmdStaticGet},
      {"load", &ScriptRunner::cmdLoad},
      {"frames", &ScriptRunner::cmdFrames},
      {"seconds", &ScriptRunner::cmdSeconds},
      {"call", &ScriptRunner::cmdCall},
      {"field", &ScriptRunner::cmdField},
      {"object", &ScriptRunner::cmdObject},
      {"press", &ScriptRunner::cmdPress},
      {"input", &ScriptRunner::cmdInput},
      {"key", &ScriptRunner::cmdKey},
      {"count", &ScriptRunner::cmdCount},
      {"log", &ScriptRunner::cmdLog},
      {"time", &ScriptRunner::cmdTime},
      {"scene", &ScriptRunner::cmdScene},
  };
  for (const auto& [name, handler] : kBuiltins) {
    // The handlers capture this, so they call the runner they were made in, which must stay alive
    // and in place while they are used. The init capture is there because C++17 does not let a
    // lambda capture a structured binding directly.
    addCommand(name, [this, handler = handler](const Json& cmd) { return (this->*handler)(cmd); });
  }
}

// Turns a Value into JSON by the alternative it holds. An object id becomes the state of that
// object at this moment rather than a number, and lists convert recursively, so a list of objects
// gives a list of states.
Json ScriptRunner::valueJson(const Value& v) const {
  return std::visit(
      [&](const auto& x) -> Json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, ObjectId>) {
          return objectState(x.index, x.generation);
        } else if constexpr (std::is_same_v<T, ValueList>) {
          Json arr = Json::array();
          for (const auto& e : x) arr.push_back(valueJson(e));
          return arr;
        } else {
          return x;
        }
      },
      v.v);
}

// A value with its type named, as static.get answers.
Json ScriptRunner::typed(const Value& v) const {
  Json r;
  // At most one of these tests holds, so an integer 3 gives {"int":3,"value":3}, while an empty
  // value, a list or an object gives "value" alone.
  if (std::holds_alternative<bool>(v.v)) r["bool"] = std::get<bool>(v.v);
  if (std::holds_alternative<std::int64_t>(v.v)) r["int"] = std::get<std::int64_t>(v.v);
  if (std::holds_alternative<double>(v.v)) r["float"] = std::get<double>(v.v);
  if (std::holds_alternative<std::string>(v.v)) r["string"] = std::get<std::string>(v.v);
  r["value"] = valueJson(v);
  return r;
}

Json ScriptRunner::cmdPrefSet(const Json& cmd) {
  const std::string key = needString(cmd, "key");
  bool saved = false;
  if (cmd.contains("int")) {
    // The contains test above is required: operator[] on a const Json does not insert, and a
    // missing key is undefined behaviour.
    const Json& v = cmd["int"];
    if (!v.is_number_integer()) fail("\"int\" must be an integer");
    // Large unsigned values must be refused before the signed read below, where 2^64-1 would
    // become -1 and pass the 32-bit check.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) fail("\"int\" is outside 32 bits");
    const auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) fail("\"int\" is outside 32 bits");
    saved = engine_.prefs().setInt(key, static_cast<std::int32_t>(n));
  } else if (cmd.contains("string")) {
    saved = engine_.prefs().setString(key, needString(cmd, "string"));
  } else {
    fail("pref.set needs \"int\" or \"string\"");
  }
  // The value holds for this run either way; a write the store could not keep is a failure.
  if (!saved) {
    const std::string problem = engine_.prefs().savingProblem();
    fail(problem.empty() ? std::string("not saved") : problem);
  }
  return Json::object();
}

Json ScriptRunner::cmdPrefGet(const Json& cmd) {
  const std::string key = needString(cmd, "key");
  Json r;
  if (!engine_.prefs().hasKey(key)) {
    // A missing key is an answer and not a failure, so a script can expect "missing": true.
    r["missing"] = true;
    return r;
  }
  // Goes through the entries because the stored type is not known beforehand; the entry's variant
  // decides whether "int" or "string" is answered.
  for (const auto& e : engine_.prefs().entries()) {
    if (e.key != key) continue;
    if (auto* i = std::get_if<std::int32_t>(&e.value)) r["int"] = *i;
    if (auto* s = std::get_if<std::string>(&e.value)) r["string"] = *s;
  }
  return r;
}

Json ScriptRunner::cmdPrefs(const Json&) {
  Json table = Json::object();
  for (const auto& e : engine_.prefs().entries()) {
    if (auto* i = std::get_if<std::int32_t>(&e.value)) table[e.key] = *i;
    if (auto* s = std::get_if<std::string>(&e.value)) table[e.key] = *s;
  }
  return Json{{"prefs", table}};
}

Json ScriptRunner::cmdStaticSet(const Json& cmd) {
  const std::string name = needString(cmd, "name");
  if (!StaticRegistry::has(name)) fail("no static \"" + name + "\"");
  Value v;
  // The field name does not set the type; scriptValue takes it from the JSON value, so {"int":2.5}
  // yields a double. If several of these fields are given, the last in this list wins.
  for (const char* k : {"int", "float", "bool", "string", "value"}) {
    if (cmd.contains(k)) v = scriptValue(cmd[k]);
  }
  // Also reached when a field was given as null or as an object, since both convert to an empty
  // Value.
  if (v.isNull()) fail("static.set needs \"int\", \"float\", \"bool\" or \"string\"");
  // The registry has the last word on whether the value suits the static, and its refusal becomes
  // the command's failure.
  if (!StaticRegistry::set(engine_.world(), name, v)) fail("value does not fit static \"" + name + "\"");
  return Json::object();
}

Json ScriptRunner::cmdStaticGet(const Json& cmd) {
  const std::string name = needString(cmd, "name");
  auto v = StaticRegistry::get(engine_.world(), name);
  if (!v) fail("no static \"" + name + "\"");
  return typed(*v);
}

Json ScriptRunner::cmdLoad(const Json& cmd) {
  bool requested = false;
  if (cmd.contains("scene")) {
    requested = engine_.scenes().load(needString(cmd, "scene"));
  } else if (cmd.contains("index")) {
    requested = engine_.scenes().load(static_cast<int>(needWhole(cmd, "index", INT32_MIN, INT32_MAX)));
  } else {
    fail("load needs \"scene\" or \"index\"");
  }
  if (!requested) fail("no such scene");
  // load only files a request; Engine::frame applies it near the end of a frame. The count is
  // noted so that the loop can tell when a load has gone through, and the limit of 600 frames
  // keeps a load that does not finish from hanging the script.
  const int before = engine_.scenes().loadsCompleted();
  for (int i = 0; i < 600 && engine_.scenes().loadsCompleted() == before; ++i) engine_.frame(frameTime_);
  return Json{{"scene", engine_.scenes().activeScene()}};
}

Json ScriptRunner::cmdFrames(const Json& cmd) {
  // Tested separately to give a plainer message than needWhole's range text. Missing, non-numeric
  // and fractional values fall through to needWhole, which rejects them.
  if (cmd.contains("n") && cmd["n"].is_number() && cmd["n"].get<double>() < 0) fail("\"n\" must not be negative");
  engine_.runFrames(needWhole(cmd, "n", 0, INT64_MAX), frameTime_);
  return Json{{"frame", engine_.time().frameCount()}};
}

Json ScriptRunner::cmdSeconds(const Json& cmd) {
  const double t = needNumber(cmd, "t");
  if (t < 0) fail("\"t\" must not be negative");
  // As many frames as "frames" may run; past that the clock would stop advancing.
  if (t / frameTime_ >= 9.2e18) fail("\"t\" is out of range");
  // Runs whole frames until the unscaled clock has moved by t, so a time scale does not change how
  // long this lasts, and the last frame may carry the clock past t.
  engine_.runSeconds(t, frameTime_);
  return Json{{"frame", engine_.time().frameCount()}};
}

Json ScriptRunner::cmdCall(const Json& cmd) {
  // Component, operation name and arguments are all resolved before the call, so a malformed
  // command fails without having touched the component.
  Component& c = findComponent(engine_, cmd);
  const std::string op = needString(cmd, "op");
  ValueList args;
  if (cmd.contains("args")) {
    if (!cmd["args"].is_array()) fail("\"args\" must be a list");
    for (const auto& a : cmd["args"]) args.push_back(scriptValue(a));
  }
  std::string error;
  // The operation reports trouble by returning false with its reason in error, which becomes the
  // reply's text.
  if (!c.callOperation(op, args, error)) fail(error);
  return Json::object();
}

Json ScriptRunner::cmdField(const Json& cmd) {
  Component& c = findComponent(engine_, cmd);
  const std::string field = needString(cmd, "field");
  const auto& fields = c.type().fields;
  auto it = fields.find(field);
  if (it == fields.end()) fail(c.type().name + " has no field " + field);
  // The type's table maps a field name to a getter, which is called on this component. A field
  // holding an object id comes back as that object's state.
  return Json{{"value", valueJson(it->second(c))}};
}

Json ScriptRunner::cmdObject(const Json& cmd) {
  const std::string path = needString(cmd, "object");
  ObjectRef ref = engine_.world().findByPath(path);
  // Unlike press, a path that finds nothing is a normal answer, so a script can check that an
  // object is gone by expecting {"value":{"exists":false}}.
  if (!ref) return Json{{"value", Json{{"exists", false}}}};
  return Json{{"value", objectState(ref.id().index, ref.id().generation)}};
}

Json ScriptRunner::cmdPress(const Json& cmd) {
  const std::string path = needString(cmd, "object");
  GameObject* obj = engine_.world().findByPath(path).get();
  if (!obj) fail("no object \"" + path + "\"");
  // Refused before any component is looked at, so a script cannot press a button whose object or
  // parent is inactive.
  if (!obj->activeInHierarchy()) fail("object \"" + path + "\" is hidden");
  for (const auto& c : obj->components()) {
    // The first Pressable component decides the outcome: if it refuses, the command fails with its
    // reason and later ones are not tried.
    if (auto* p = dynamic_cast<Pressable*>(c.get())) {
      std::string error;
      if (!p->press(error)) fail(error);
      return Json::object();
    }
  }
  fail("object \"" + path + "\" is not a button");
}

Json ScriptRunner::cmdInput(const Json& cmd) {
  // An "axis" field takes precedence, so a command carrying both leaves the button alone. The
  // value set here is seen by frames run afterwards, as this command runs none itself.
  if (cmd.contains("axis")) {
    Input::of(engine_).setAxis(needString(cmd, "axis"), needFloat(cmd, "value"));
  } else if (cmd.contains("button")) {
    const Json& down = needField(cmd, "down");
    if (!down.is_boolean()) fail("\"down\" must be true or false");
    Input::of(engine_).setButton(needString(cmd, "button"), down.get<bool>());
  } else {
    fail("input needs \"axis\" or \"button\"");
  }
  return Json::object();
}

Json ScriptRunner::cmdKey(const Json& cmd) {
  const std::string name = needString(cmd, "name");
  if (name != "back") fail("unknown key \"" + name + "\" (known: back)");
  Input::of(engine_).pressBack();
  return Json::object();
}

Json ScriptRunner::cmdCount(const Json& cmd) {
  const std::string type = needString(cmd, "component");
  return Json{{"count", engine_.world().findComponentsByTypeName(type).size()}};
}

Json ScriptRunner::cmdLog(const Json& cmd) {
  return Json{{"count", engine_.log().countContaining(needString(cmd, "contains"))}};
}

Json ScriptRunner::cmdTime(const Json&) {
  const Time& t = engine_.time();
  return Json{{"time", t.time()},           {"unscaledTime", t.unscaledTime()}, {"frame", t.frameCount()},
              {"timeScale", t.timeScale()}, {"playHeld", t.playHeld()}};
}

Json ScriptRunner::cmdScene(const Json&) {
  return Json{{"scene", engine_.scenes().activeScene()}};
}


std::string ScriptRunner::runLine(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  // The carriage return in the set above makes blank lines from files with CRLF endings count as
  // blank. The empty result tells run that there is nothing to answer.
  if (first == std::string_view::npos || line[first] == '#') return "";
  Json reply;
  try {
    Json cmd = parseCommand(line);
    if (!cmd.is_object()) fail("a command is a JSON object");
    const std::string name = needString(cmd, "cmd");
    auto it = commands_.find(name);
    if (it == commands_.end()) fail("unknown command \"" + name + "\"");
    reply = it->second(cmd);
    // A handler may return a bare value; 5 becomes {"value":5}, because "ok" can only be added to
    // an object.
    if (!reply.is_object()) reply = Json{{"value", reply}};
    reply["ok"] = true;  // so an expectation may name it too
    // Checked after the handler has run, so a failed expectation does not undo what the command
    // did.
    if (auto expect = cmd.find("expect"); expect != cmd.end() && !matches(*expect, reply)) {
      // Taken out again so that the error text shows only what the command itself answered.
      reply.erase("ok");
      fail("expected " + dumpText(*expect) + ", got " + dumpText(reply));
    }
  } catch (const ScriptError& e) {
    reply = Json{{"ok", false}, {"error", e.message}};
  } catch (const Json::exception& e) {
    reply = Json{{"ok", false}, {"error", std::string("not a JSON command: ") + e.what()}};
  } catch (const std::exception& e) {
    reply = Json{{"ok", false}, {"error", e.what()}};
  }
  // "ok" first reads better in a terminal.
  std::string out = "{\"ok\":" + std::string(reply["ok"].get<bool>() ? "true" : "false");
  for (auto it = reply.begin(); it != reply.end(); ++it) {
    if (it.key() == "ok") continue;
    out += "," + dumpText(it.key()) + ":" + dumpText(it.value());
  }
  out += "}";
  return out;
}

// Returns how many commands failed; a failure does not stop the run. Skipped lines produce no
// output and are not counted.
int ScriptRunner::run(std::istream& in, std::ostream& out) {
  int failed = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::string reply = runLine(line);
    if (reply.empty()) continue;
    // Relies on runLine writing "ok" first and without spaces; changing that layout would make
    // failures go uncounted.
    if (reply.rfind("{\"ok\":false", 0) == 0) ++failed;
    out << reply << '\n';
    // Flushed after each reply, so a program driving the runner through a pipe can read one answer
    // before it sends the next command.
    out.flush();
  }
  return failed;
}

std::string ScriptRunner::usage() {
  return R"(Scenario script commands (one JSON object per line; each answered by one JSON line):
  {"cmd":"pref.set","key":K,"int":N}  or "string":S      set a preference
  {"cmd":"pref.get","key":K}        -> {"ok":true,"int":N} | {"ok":true,"missing":true}
  {"cmd":"prefs"}                   -> the whole preference table
  {"cmd":"static.set","name":"LevelSystem.Level_No","int":3}
  {"cmd":"static.get","name":"Constants.totalEnemies"}   -> {"ok":true,"int":N,"value":N}
  {"cmd":"load","scene":"Gameplay"} (or "index":2)       the load completes before the answer
  {"cmd":"frames","n":10}  {"cmd":"seconds","t":3.5}    frames of the fixed frame time
  {"cmd":"call","component":T,"op":OP,"args":[...]}     first live T, or add "object":"path"
  {"cmd":"field","component":T,"field":F}               a value, or an object's state
                                                         (exists, active, text, fill, alpha, position, tag)
  {"cmd":"object","object":"path"}                      an object's state
  {"cmd":"press","object":"path"}                       a tap on a button
  {"cmd":"input","axis":"Horizontal","value":1}  {"cmd":"input","button":"Jump","down":true}
  {"cmd":"key","name":"back"}
  {"cmd":"count","component":T}     live components of type T
  {"cmd":"log","contains":TEXT}     how many log lines so far contain TEXT
  {"cmd":"time"}  {"cmd":"scene"}
Any command may carry "expect":{...}: the fields named there must be in the answer with equal
values (objects compared field by field), or the command fails with what it got.
Blank lines and lines starting with # are skipped. The runner exits non-zero if any command failed.
)";
}

}  // namespace cb
