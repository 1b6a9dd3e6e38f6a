/*
 * Turns local placement into world placement and back by walking up the parents, and edits the
 * tree itself. Nothing is cached, so a change to a parent shows in the next read below it. Links
 * are ids looked up through the owner's world, and a parent id that resolves to nothing counts as
 * no parent.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace cb {

Vec3 Transform::position() const {
  const GameObject* p = owner_->world().object(parent_);
  if (!p) return localPosition;
  const Transform& pt = p->transform();
  // With an unrotated parent at x 10 scaled by 2, a local x of 1 gives 10 + 2 * 1 = 12.
  return pt.position() + pt.rotation() * (pt.localScale * localPosition);
}

void Transform::setPosition(const Vec3& world) {
  const GameObject* p = owner_->world().object(parent_);
  if (!p) {
    localPosition = world;
    return;
  }
  const Transform& pt = p->transform();
  Vec3 local = glm::inverse(pt.rotation()) * (world - pt.position());
  // Undoes position() step by step: move, turn, then scale. On an axis where the parent's scale is
  // 0 no local value can be recovered, so 0 is stored instead of dividing.
  const Vec3 s = pt.localScale;
  localPosition = Vec3(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
                       s.z != 0.0f ? local.z / s.z : 0.0f);
}

Quat Transform::rotation() const {
  const GameObject* p = owner_->world().object(parent_);
  if (!p) return localRotation;
  return p->transform().rotation() * localRotation;
}

Vec3 Transform::lossyScale() const {
  const GameObject* p = owner_->world().object(parent_);
  return p ? p->transform().lossyScale() * localScale : localScale;
}

void Transform::setRotation(const Quat& world) {
  const GameObject* p = owner_->world().object(parent_);
  localRotation = p ? glm::inverse(p->transform().rotation()) * world : world;
}

bool Transform::setParent(ObjectRef parent, bool keepWorldPlacement) {
  GameObject* newParent = parent.get();
  // A parent of another world would leave the tree half in each.
  if (newParent && &newParent->world() != &owner_->world()) return false;
  // Refuse cycles: the new parent may not be this object or below it.
  for (GameObject* walk = newParent; walk; walk = owner_->world().object(walk->transform().parent_)) {
    if (walk == owner_) return false;
  }
  // Read while the old parent still applies; once parent_ changes, these calls answer for the new
  // place. Scale is not carried over: localScale stays as it is.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  if (GameObject* old = owner_->world().object(parent_)) {
    auto& siblings = old->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_->id()), siblings.end());
  }
  parent_ = newParent ? newParent->id() : ObjectId{};
  if (newParent) newParent->transform().children_.push_back(owner_->id());
  if (keepWorldPlacement) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  owner_->refreshActiveInHierarchy(newParent ? newParent->activeInHierarchy() : true);
  return true;
}

// An empty path gives this object itself. For "Panel/Button" the first child named Panel is taken
// and Button is sought below it; a later sibling also named Panel is not tried.
ObjectRef Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (ObjectId child : at->children_) {
      const GameObject* c = owner_->world().object(child);
      if (c && c->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return {};
    at = &next->transform();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at->owner_->ref();
}

}  // namespace cb
