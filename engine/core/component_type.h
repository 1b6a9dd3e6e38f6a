#pragma once
// What the engine knows of a component class by name: its named operations (what buttons,
// animation events, delayed calls and scripts call) and its named fields (what scripts read).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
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

// One address per class, the same wherever it is asked: comparing two is one compare, where
// comparing type names may walk the strings (every contact event checks a collider's kind).
template <class T>
const void* kindTag() {
  static const char tag = 0;
  return &tag;
}

struct ComponentType {
  std::string name;
  // The classes a component of this type is: its own and the family base it names (a
  // collider's Collider). What a typed reference checks before it hands the component out.
  std::vector<const void*> kinds;
  std::map<std::string, OperationFn, std::less<>> operations;
  std::map<std::string, FieldGetter, std::less<>> fields;
  std::vector<RefRemapper> remappers;

  template <class T>
  bool isA() const {
    const void* wanted = kindTag<std::remove_cv_t<T>>();
    for (const void* k : kinds) {
      if (k == wanted) return true;
    }
    return false;
  }
};

class TypeRegistry {
 public:
  static void add(const ComponentType& type);
  static const ComponentType* find(std::string_view name);
  static std::vector<std::string> names();
};

}  // namespace cb
