#pragma once
// Position, rotation and scale of an object, relative to its parent.
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cb {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition{0.0f};
  Quat localRotation = kIdentityRotation;
  Vec3 localScale{1.0f};

  Vec3 position() const;
  void setPosition(const Vec3& world);
  Quat rotation() const;
  void setRotation(const Quat& world);
  void setPositionAndRotation(const Vec3& position, const Quat& rotation) {
    setPosition(position);
    setRotation(rotation);
  }
  // The scale in the world: every parent's scale times this one's (exact unless a rotated
  // parent is scaled unevenly).
  Vec3 lossyScale() const;
  Vec3 forward() const { return rotation() * Vec3(0.0f, 0.0f, 1.0f); }

  ObjectRef parent() const { return ObjectRef(parent_); }
  // Keeps the world placement unless told otherwise; refuses a parent that is itself or a
  // descendant (a cycle would hang every walk up the tree).
  bool setParent(ObjectRef parent, bool keepWorldPlacement = true);
  const std::vector<ObjectId>& children() const { return children_; }
  // Child by name or by a path of names ("Panel/Button").
  ObjectRef find(std::string_view path) const;
  GameObject& gameObject() const { return *owner_; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_;
  ObjectId parent_{};
  std::vector<ObjectId> children_;
};

}  // namespace cb
