#pragma once
// What the physics world keeps for one collider: the Bullet object built for it and what it
// was built from, so a change of settings rebuilds it at the next step.
#include <btBulletDynamicsCommon.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace cb::physics_internal {

// Bullet filter groups. Moving things have their own group so nothing that filters out
// statics misses them; queries have one so each object's mask decides what finds it.
constexpr int kGroupStatic = 1 << 6;
constexpr int kGroupMoving = 1 << 7;
constexpr int kGroupTrigger = 1 << 8;
constexpr int kGroupQuery = 1 << 9;
// Colliders whose object handles trigger events. A trigger on an object that does not meets
// only these: two such triggers (a crowd of fighters' bodies) would make a pair nobody hears,
// and in a dense crowd those pairs grow with the square of its size.
constexpr int kGroupHears = 1 << 10;
constexpr int kMaskStatic = kGroupMoving | kGroupTrigger | kGroupQuery;  // statics never pair up
constexpr int kMaskAll = kGroupStatic | kGroupMoving | kGroupTrigger | kGroupQuery;
constexpr int kMaskDeafTrigger = kGroupHears | kGroupQuery;

enum class BodyKind { Static, Kinematic, Dynamic };

// Plain colliders and kinematic bodies tell Bullet where they are through this; Bullet works
// out a kinematic body's velocity from the step's change.
struct KinematicState : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& out) const override { out = pose; }
  void setWorldTransform(const btTransform&) override {}
};

// Everything that decides how the Bullet object is built.
struct BodyConfig {
  BodyKind kind = BodyKind::Static;
  ColliderShape shape = ColliderShape::Box;
  Vec3 extents{0.0f};  // box: half extents; sphere: radius in x; capsule: radius, cylinder height
  bool trigger = false;
  float mass = 0.0f;
  bool gravity = true;
  int group = kGroupStatic;
  bool hears = false;  // something on the object handles trigger events
  ObjectId bodyOwner{};
  bool operator==(const BodyConfig&) const = default;
};

struct Entry {
  std::uint64_t serial = 0;
  Collider* collider = nullptr;  // live while the entry exists: it leaves before it is freed
  Ref<Collider> ref;

  // Which rigid body this collider belongs to; refreshed when colliders or bodies change.
  bool structureDirty = true;
  bool carriesBody = false;   // the first enabled collider of an object with a rigid body
  ObjectId bodyOwner{};       // the nearest object at or above with an enabled rigid body
  Ref<Rigidbody> ownerBody;   // that object's rigid body
  bool dynamic = false;       // moved by the simulation (itself, or the body it rides on)

  BodyConfig built;
  Vec3 offset{0.0f};  // the collider's center, scaled, in the object's frame
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<KinematicState> motion;
  std::unique_ptr<btCollisionObject> object;
  btTransform pose = btTransform::getIdentity();  // where Bullet has it

  // Whether anything on the object handles trigger events, as found when it had
  // `heardComponents` components (an object's components only ever grow in number).
  std::size_t heardComponents = static_cast<std::size_t>(-1);
  bool hears = false;
  bool hearsStay = false;  // and onTriggerStay in particular

  // Dynamic bodies: the transform as last written, so a script that moves it is noticed.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation = kIdentityRotation;
};

inline Entry* entryOf(const btCollisionObject* object) {
  return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}
inline Entry* entryOf(const btBroadphaseProxy* proxy) {
  return proxy ? entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}
// Colliders of one rigid body never meet each other.
inline bool sameBody(const Entry& a, const Entry& b) {
  return !a.built.bodyOwner.empty() && a.built.bodyOwner == b.built.bodyOwner;
}

struct PairKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  auto operator<=>(const PairKey&) const = default;
};

}  // namespace cb::physics_internal
