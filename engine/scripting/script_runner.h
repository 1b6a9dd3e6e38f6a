#pragma once
// Scenario scripts: JSON lines, one command each, each answered by one JSON line. QA, tests
// and demos drive the game through these, so command names and fields stay stable.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/value.h"

namespace cb {

class Engine;

class ScriptRunner {
 public:
  using Json = nlohmann::json;
  // A handler answers with the fields of its reply; it throws ScriptError for a failure.
  using Handler = std::function<Json(const Json& command)>;

  ScriptRunner(Engine& engine, double frameTime);

  // Adds or replaces a command (the app adds game-level ones such as "ads").
  void addCommand(std::string name, Handler handler);

  // One command line to one reply line. Blank lines and lines starting with # give "".
  std::string runLine(std::string_view line);
  // Every line of the stream; replies go to out. Returns the number of failed commands.
  int run(std::istream& in, std::ostream& out);

  static std::string usage();

  // The engine the commands drive.
  Engine& engine() const { return engine_; }

 private:
  void addBuiltins();
  Json objectState(std::uint32_t index, std::uint32_t generation) const;
  Json valueJson(const Value& v) const;
  Json typed(const Value& v) const;
  // The built-in commands, one handler each.
  Json cmdPrefSet(const Json& cmd);
  Json cmdPrefGet(const Json& cmd);
  Json cmdPrefs(const Json& cmd);
  Json cmdStaticSet(const Json& cmd);
  Json cmdStaticGet(const Json& cmd);
  Json cmdLoad(const Json& cmd);
  Json cmdFrames(const Json& cmd);
  Json cmdSeconds(const Json& cmd);
  Json cmdCall(const Json& cmd);
  Json cmdField(const Json& cmd);
  Json cmdObject(const Json& cmd);
  Json cmdPress(const Json& cmd);
  Json cmdInput(const Json& cmd);
  Json cmdKey(const Json& cmd);
  Json cmdCount(const Json& cmd);
  Json cmdLog(const Json& cmd);
  Json cmdTime(const Json& cmd);
  Json cmdScene(const Json& cmd);

  Engine& engine_;
  double frameTime_;
  std::map<std::string, Handler, std::less<>> commands_;
};

struct ScriptError {
  std::string message;
};

}  // namespace cb
