/*
 * Holds two process-wide tables sorted by name: component types by pointer, and pairs of functions
 * that read and write a named value in a given world. A lookup that misses gives null, nothing or
 * false and adds no entry.
 */
#include <map>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/static_registry.h"

namespace cb {
namespace {

// Built on first use, so registration during static start-up works whatever order the source files
// initialise in. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, const ComponentType*, std::less<>>& types() {
  static std::map<std::string, const ComponentType*, std::less<>> t;
  return t;
}

struct StaticEntry {
  StaticRegistry::Getter get;
  StaticRegistry::Setter set;
};

std::map<std::string, StaticEntry, std::less<>>& statics() {
  static std::map<std::string, StaticEntry, std::less<>> s;
  return s;
}

}  // namespace

// Only the address is kept, so the type must outlive its use here; a second type of the same name
// replaces the first.
void TypeRegistry::add(const ComponentType& type) { types()[type.name] = &type; }

const ComponentType* TypeRegistry::find(std::string_view name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [name, type] : types()) out.push_back(name);
  return out;
}

void StaticRegistry::add(std::string name, Getter get, Setter set) {
  statics()[std::move(name)] = {std::move(get), std::move(set)};
}

bool StaticRegistry::has(std::string_view name) { return statics().find(name) != statics().end(); }

std::optional<Value> StaticRegistry::get(World& world, std::string_view name) {
  auto it = statics().find(name);
  if (it == statics().end()) return std::nullopt;
  return it->second.get(world);
}

bool StaticRegistry::set(World& world, std::string_view name, const Value& value) {
  auto it = statics().find(name);
  if (it == statics().end()) return false;
  // Also false when the setter refuses the value.
  return it->second.set(world, value);
}

std::vector<std::string> StaticRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : statics()) out.push_back(name);
  return out;
}

}  // namespace cb
