#pragma once
// Weak references to scene objects and components. They never keep anything alive: once
// the target is destroyed, or its world is gone, they compare equal to empty, and get()
// gives nullptr. Every use site checks, which is how a missing reference ends the step that
// needs it. A reference resolves against the world it was made in, whichever is running.
#include "engine/core/handle.h"

namespace cb {

class GameObject;
class Component;

// Against the world the id names; null once that world is gone or the slot was reused.
GameObject* resolveObject(ObjectId id);
Component* resolveComponent(ComponentId id);

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(ObjectId id) : id_(id) {}
  ObjectRef(const GameObject* object);  // NOLINT: a live object converts to its reference

  GameObject* get() const { return resolveObject(id_); }
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  // Equal when both point at the same live object, or both are empty or gone.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    const GameObject* pa = a.get();
    const GameObject* pb = b.get();
    return pa == pb;
  }
  friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  ObjectId id_{};
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: a live component converts to its reference
  explicit Ref(ComponentId id) : id_(id) {}

  // The world and the slot's generation find the component this reference was made for;
  // its registered type must still be a T (an id can be built from anything), else null.
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ComponentId id() const { return id_; }
  void reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  ComponentId id_{};
};

}  // namespace cb
