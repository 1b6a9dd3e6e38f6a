#include "engine/core/game_object.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {

ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : ObjectId{}) {}

Value componentObjectValue(const Component* c) { return c ? Value(c->object().id()) : Value(); }

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::isDestroyPending() const {
  return dying_ || (destroyPending_ && destroyAt_ <= world_->time().time() + 1e-9);
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* p = resolveObject(transform_.parent_); p; p = resolveObject(p->transform_.parent_)) {
    out = p->name_ + "/" + out;
  }
  return out;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const GameObject* parent = resolveObject(transform_.parent_);
  refreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  const bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed && !template_) {
    // By index: an onEnable may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_ || !c->awoken_) continue;
      if (now) {
        if (c->enabled_) c->onEnable();
      } else {
        // Sequences end when their object is deactivated; delayed calls carry on.
        c->stopSequences();
        if (c->enabled_) c->onDisable();
      }
    }
  }
  for (ObjectId child : transform_.children()) {
    if (GameObject* o = resolveObject(child)) o->refreshActiveInHierarchy(now);
  }
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (!c->destroyed_ && c->type().name == typeName) return c.get();
  }
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_->registerComponent(*this, c);
}

}  // namespace cb
