#pragma once
// A named, tagged object of a scene with a transform and components. "Shown" and "hidden"
// are its own active flag; it is active in the scene only if every parent is active too.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace cb {

class World;

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  bool isTemplate() const { return template_; }
  // Destroyed, or due to be at the end of this frame: scripts read such an object as gone.
  bool isDestroyPending() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  ObjectId id() const { return id_; }
  ObjectRef ref() const { return ObjectRef(id_); }
  World& world() const { return *world_; }
  // "Root/Child/Leaf", the path scripts use to name an object.
  std::string path() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = componentAs<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // First match on this object or any descendant, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (ObjectId child : transform_.children()) {
      if (auto* obj = resolveObject(child)) {
        if (auto* t = obj->template getComponentInChildren<T>(includeInactive)) return t;
      }
    }
    return nullptr;
  }
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);
  void refreshActiveInHierarchy(bool parentActive);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool template_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool dying_ = false;
  double destroyAt_ = 0.0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides the referenced object; a missing one is left alone (the step goes on).
inline void show(ObjectRef ref, bool shown) {
  if (GameObject* o = ref.get()) o->setActive(shown);
}

}  // namespace cb
