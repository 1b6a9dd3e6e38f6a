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

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  world_->removeTagged(*this);
  tag_ = std::move(tag);
  world_->addTagged(*this);
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* p = world_->object(transform_.parent_); p; p = world_->object(p->transform_.parent_)) {
    out = p->name_ + "/" + out;
  }
  return out;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const GameObject* parent = world_->object(transform_.parent_);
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
        if (c->enabled_) {
          if (!c->started_) world_->queueStart(*c);
          c->onEnable();
        }
      } else {
        // Sequences end when their object is deactivated; delayed calls carry on.
        c->stopSequences();
        if (c->enabled_) c->onDisable();
      }
      // A hook that showed or hid this object again has already told the rest.
      if (activeInHierarchy_ != now) return;
    }
  }
  // Hooks below may add, move or remove children of this object: walk the children as
  // they were, and skip any that have left it meanwhile.
  const std::vector<ObjectId> children = transform_.children();
  for (ObjectId child : children) {
    GameObject* o = world_->object(child);
    if (!o || o->transform_.parent_ != id_) continue;
    o->refreshActiveInHierarchy(activeInHierarchy_);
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
