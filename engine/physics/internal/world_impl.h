#pragma once
// The inside of a PhysicsWorld: the Bullet world, one entry per collider, and what the
// trigger and contact bookkeeping remembers between steps. Split by job across
// internal/bodies.cpp (building and moving Bullet objects), internal/pair_events.cpp
// (finding and telling events) and physics_world.cpp (the step and the queries).
#include <optional>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/physics/internal/entry.h"
#include "engine/physics/internal/events.h"
#include "engine/physics/internal/split_broadphase.h"
#include "engine/physics/physics_world.h"

namespace cb {

class GameObject;
class World;

namespace physics_internal {

inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Pairs are found from the broadphase; colliders of one rigid body are left out there.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const Entry* ea = entryOf(a);
    const Entry* eb = entryOf(b);
    return !(ea && eb && sameBody(*ea, *eb));
  }
};

// Bullet's own contacts are only wanted where they push something: triggers are tested
// pair by pair after the step, and two bodies that nothing moves have nothing to solve.
struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

struct TriggerPair {
  std::uint64_t instance = 0;
  Ref<Collider> side[2];
  bool told[2] = {false, false};  // which sides heard the enter, and so are owed the exit
};

}  // namespace physics_internal

struct PhysicsWorld::Impl {
  using BodyConfig = physics_internal::BodyConfig;
  using Entry = physics_internal::Entry;
  using Event = physics_internal::Event;
  using EventKind = physics_internal::EventKind;
  using PairKey = physics_internal::PairKey;
  using TriggerPair = physics_internal::TriggerPair;

  explicit Impl(World& w);
  ~Impl();

  // Building Bullet objects and moving them (internal/bodies.cpp).
  Entry* find(std::uint64_t serial) const;
  void markObjectDirty(const GameObject& object);
  void refreshStructure(Entry& e);
  BodyConfig desiredConfig(Entry& e);
  // Whether anything on the collider's object handles trigger events (enabled or not: one
  // switched on later hears the pairs that are already there).
  static bool hearsTriggers(Entry& e);
  // Where the collider should be: its object's placement, then its center.
  btTransform targetPose(const Entry& e) const;
  static std::unique_ptr<btCollisionShape> makeShape(const BodyConfig& config);
  void build(Entry& e, const BodyConfig& config);
  void refresh(Entry& e);
  // Plain colliders and kinematic bodies go where their transforms say. Right before the
  // simulation, Bullet updates a kinematic body's bounds itself.
  void followTransform(Entry& e, bool beforeStep = false);
  void applyBodyCommands(Entry& e);
  // Dynamic bodies write where the step took them; true if any did.
  bool writeBack();
  // Colliders riding on dynamic bodies, after those moved.
  void followRiders();
  void syncAll();
  // Many queries a frame cost one sync: the first of each frame (or after a step) does it.
  void syncForQuery();
  // The one ray cast every ray query makes: the first collider of `mask` along the ray that
  // is not `ignore` or under it.
  std::optional<RaycastHit> castRay(const Vec3& origin, const Vec3& direction, float maxDistance, int mask,
                                    ObjectId ignore);

  // Finding events and telling them (internal/pair_events.cpp).
  bool touching(Entry& a, Entry& b);
  void exitsFor(const TriggerPair& pair, std::vector<Event>& out) const;
  void pairEvents(EventKind kind, const PairKey& key, const TriggerPair& pair, const Entry& low, const Entry& high,
                  std::vector<Event>& out) const;
  void findTriggerEvents(std::vector<Event>& out);
  void findCollisionEvents(std::vector<Event>& out);
  void deliver(const Event& e);
  void deliverAll(const std::vector<Event>& events);

  // Bullet's default pools hold 4,096 contacts and pair algorithms (4.4 MB, every page
  // written when made); a street fight keeps a few dozen. Past the pool Bullet takes the
  // heap, so a crowd still plays.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  World& world;
  btDefaultCollisionConfiguration configuration{poolSizes()};
  physics_internal::Dispatcher dispatcher{&configuration};
  physics_internal::SplitBroadphase broadphase{physics_internal::kMaskDeafTrigger, physics_internal::kGroupHears};
  btSequentialImpulseConstraintSolver solver;
  physics_internal::PairFilter filter;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btCollisionShape> groundShape;
  std::unique_ptr<btCollisionObject> ground;

  std::vector<std::unique_ptr<Entry>> entries;  // in the order colliders joined
  std::uint64_t nextSerial = 0;
  std::uint64_t nextInstance = 0;
  std::map<PairKey, TriggerPair> triggerPairs;
  std::set<PairKey> contacts;
  std::vector<Event> pendingExits;  // from colliders switched off between steps
  // Kept from step to step so a step makes no allocations of its own.
  struct TouchCandidate {
    PairKey key;
    Entry* a;
    Entry* b;
  };
  std::vector<TouchCandidate> overlapping;
  std::vector<Event> stepEvents;
  std::int64_t steps = 0;
  std::int64_t syncedFrame = -1;
  std::int64_t syncedStep = -1;
  bool stepping = false;
};

}  // namespace cb
