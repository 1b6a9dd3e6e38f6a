#pragma once
// A collision shape on an object. A collider takes part in physics while its component is
// enabled and its object is active; switching either off takes it out (with trigger exits
// for whatever it was inside). Triggers report overlaps and never push anything; solid
// colliders block rigid bodies. Where it sits follows its object's transform, offset by
// `center` in the object's own frame and scaled by the object's scale.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace cb {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule };

// What the physics needs to know of a shape, in the object's unscaled units.
struct ColliderShapeParams {
  ColliderShape shape = ColliderShape::Box;
  Vec3 size{1.0f};       // box
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule, end to end, along the object's up axis
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};

  Collider() = default;
  // A copy has the settings; it joins the physics when it wakes.
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

  virtual ColliderShapeParams shapeParams() const = 0;
  // The rigid body this collider belongs to: on its object or the nearest parent with one
  // (disabled ones count as none); null if none.
  Rigidbody* attachedRigidbody() const;
  // True while the physics world holds this collider.
  bool inPhysics() const { return physicsSerial_ != 0; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  unsigned hooks() const override { return 0; }

  template <class T>
  static void describeShared(TypeBuilder<T>& b) {
    b.getter("isTrigger", [](const T& c) { return c.isTrigger; });
  }

 private:
  friend class PhysicsWorld;
  std::uint64_t physicsSerial_ = 0;
};

// A concrete collider: its registered type named Derived::kTypeName, its copy, and the
// fields every collider shares.
template <class Derived>
using ColliderOf = ComponentOf<Derived, Collider>;

}  // namespace cb
