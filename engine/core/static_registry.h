#pragma once
// Process-wide values registered by name ("LevelSystem.Level_No"), so scripts and tests can
// read and set the statics that carry choices from one scene to the next.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/value.h"

namespace cb {

class StaticRegistry {
 public:
  using Getter = std::function<Value()>;
  using Setter = std::function<bool(const Value&)>;

  static void add(std::string name, Getter get, Setter set);
  template <class T>
  static void add(std::string name, T* variable) {
    add(std::move(name), [variable] { return toValue(*variable); },
        [variable](const Value& v) {
          auto converted = fromValue<T>(v);
          if (!converted) return false;
          *variable = *converted;
          return true;
        });
  }
  static bool has(std::string_view name);
  static std::optional<Value> get(std::string_view name);
  // False when the name is unknown or the value has the wrong type.
  static bool set(std::string_view name, const Value& value);
  static std::vector<std::string> names();
};

}  // namespace cb
