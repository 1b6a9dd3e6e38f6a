#pragma once
// Values registered by name ("LevelSystem.Level_No"), so scripts and tests can read and set
// the statics that carry choices from one scene to the next. The names are shared by every
// engine and fixed at start-up; each value lives in the engine a world belongs to, found
// through that world.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/value.h"

namespace cb {

class World;

class StaticRegistry {
 public:
  using Getter = std::function<Value(World&)>;
  using Setter = std::function<bool(World&, const Value&)>;

  static void add(std::string name, Getter get, Setter set);
  // A value found by `place` in the world's engine.
  template <class T>
  static void add(std::string name, T& (*place)(World&)) {
    add(std::move(name), [place](World& world) { return toValue(place(world)); },
        [place](World& world, const Value& v) {
          auto converted = fromValue<T>(v);
          if (!converted) return false;
          place(world) = *converted;
          return true;
        });
  }
  static bool has(std::string_view name);
  static std::optional<Value> get(World& world, std::string_view name);
  // False when the name is unknown or the value has the wrong type.
  static bool set(World& world, std::string_view name, const Value& value);
  static std::vector<std::string> names();
};

}  // namespace cb
