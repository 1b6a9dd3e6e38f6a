#pragma once
// What the engine knows of a component class by name: its named operations (what buttons,
// animation events, delayed calls and scripts call) and its named fields (what scripts read).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace cb {

class Component;

// Maps references inside a copied template onto the copies.
struct RefRemap {
  std::function<ObjectId(ObjectId)> object;
  std::function<ComponentId(ComponentId)> component;
};

using OperationFn = std::function<bool(Component&, const ValueList& args, std::string& error)>;
using FieldGetter = std::function<Value(const Component&)>;
using RefRemapper = std::function<void(Component&, const RefRemap&)>;

struct ComponentType {
  std::string name;
  std::map<std::string, OperationFn, std::less<>> operations;
  std::map<std::string, FieldGetter, std::less<>> fields;
  std::vector<RefRemapper> remappers;
};

class TypeRegistry {
 public:
  static void add(const ComponentType& type);
  static const ComponentType* find(std::string_view name);
  static std::vector<std::string> names();
};

}  // namespace cb
