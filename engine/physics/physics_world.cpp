/*
 * Keeps a Bullet simulation in line with an engine's colliders and answers ray and sphere queries
 * against it. Colliders join and leave through addCollider and removeCollider, each tracked by an
 * Entry with a rising serial number. A step pulls transforms and commands in, advances Bullet,
 * writes the results back, then gathers events and delivers them. Queries sync the same entries
 * before they look. Events are collected before delivery because a receiver may itself add or
 * remove colliders.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/world_impl.h"

namespace cb {

using namespace physics_internal;

namespace {

// A proxy without an entry, such as the ground plane, stays findable; it has no object that could
// be due for destruction.
bool findable(const btBroadphaseProxy* proxy) {
  const Entry* e = entryOf(proxy);
  return !e || !e->collider->gameObject().isDestroyPending();
}

// Under `ignore` (the object itself or one of its descendants).
bool under(const Entry* e, ObjectId ignore) {
  // An empty id ignores nothing. Otherwise the walk climbs from the collider's object through its
  // parents, so ignoring a car's root also ignores a collider on its wheel.
  if (!e || ignore.empty()) return false;
  for (const GameObject* o = &e->collider->gameObject(); o; o = o->transform().parent().get()) {
    if (o->id() == ignore) return true;
  }
  return false;
}

// Rejects unwanted colliders before the ray is tested against their shapes, so an ignored one
// cannot hide what stands behind it.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, ObjectId ignoreRoot)
      : ClosestRayResultCallback(from, to), ignore(ignoreRoot) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) && findable(proxy) && !under(entryOf(proxy), ignore);
  }
  ObjectId ignore;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Impl::castRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                      int mask, ObjectId ignore) {
  Impl& m = *this;
  // NaN needs its own test, since comparing it with zero is false. An infinite maxDistance passes
  // and is cut to kMaxRayDistance below.
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) return std::nullopt;
  const float length = glm::length(direction);
  // Finite components can still overflow the length to infinity, and a length near zero gives no
  // usable direction to divide by.
  if (!(length > 1e-12f) || !std::isfinite(length)) return std::nullopt;
  const float distance = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
  m.syncForQuery();
  const btVector3 from = toBt(origin);
  // Bullet takes end points, not a direction: direction (0, 0, 2) with maxDistance 5 ends 5 units
  // along z.
  const btVector3 to = toBt(origin + direction / length * distance);
  RayCallback callback(from, to, ignore);
  callback.m_collisionFilterGroup = kGroupQuery;
  callback.m_collisionFilterMask = mask;
  m.dynamics.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  RaycastHit hit;
  if (const Entry* e = entryOf(callback.m_collisionObject)) hit.collider = e->ref;
  hit.point = fromBt(callback.m_hitPointWorld);
  const Vec3 normal = fromBt(callback.m_hitNormalWorld);
  hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
  // The fraction runs from 0 to 1 along the segment cast, so 0.25 of a 40 unit ray is a distance
  // of 10.
  hit.distance = callback.m_closestHitFraction * distance;
  return hit;
}

namespace {

// Collects the entries the probe touches. Bullet may report several contact points for one
// collider, so `found` can hold repeats, which overlapSphere removes.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  std::vector<Entry*> found;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) && findable(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // A positive distance means near but still apart; exactly zero counts as touching.
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive as either side of the pair, so the hit is whichever side is not the
    // probe.
    const btCollisionObject* hit = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    if (Entry* e = entryOf(hit)) found.push_back(e);
    return 0;
  }
};

}  // namespace

// ---- one per engine -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Passkey, World& world) : impl_(std::make_unique<Impl>(world)) {}

// A zero serial means "not joined", so colliders that outlive this physics no longer refer to an
// entry in it.
PhysicsWorld::~PhysicsWorld() {
  for (auto& e : impl_->entries) e->collider->physicsSerial_ = 0;
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  World& world = engine.world();
  // Looking first keeps a second call from adding another hook, which would step the engine's
  // physics twice per fixed step.
  if (PhysicsWorld* physics = existing(world)) return *physics;
  auto made = std::make_shared<PhysicsWorld>(Passkey{}, world);
  world.addService(made);  // the world owns it; the step hook only looks in
  // A strong pointer here would keep the physics alive after the world let it go; with the weak
  // one the hook then does nothing.
  engine.addFixedStepHook([weak = std::weak_ptr<PhysicsWorld>(made)] {
    if (auto physics = weak.lock()) physics->step();
  });
  return *made;
}

PhysicsWorld& PhysicsWorld::of(World& world) { return of(world.engine()); }

PhysicsWorld* PhysicsWorld::existing(const World& world) { return world.findService<PhysicsWorld>().get(); }

// ---- settings ---------------------------------------------------------------------------

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->dynamics.getGravity()); }

void PhysicsWorld::setGravity(const Vec3& gravity) {
  if (!finite(gravity)) {
    impl_->world.log().warning("physics: gravity must be finite; keeping the old one");
    return;
  }
  impl_->dynamics.setGravity(toBt(gravity));
}

void PhysicsWorld::addGroundPlane(float height) {
  Impl& m = *impl_;
  if (!std::isfinite(height)) {
    impl_->world.log().warning("physics: the ground plane's height must be finite; no ground plane added");
    return;
  }
  // Bullet holds raw pointers to the object and its shape, so the old plane must leave the
  // simulation before either is replaced.
  if (m.ground) m.dynamics.removeCollisionObject(m.ground.get());
  m.groundShape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), height);
  m.ground = std::make_unique<btCollisionObject>();
  m.ground->setCollisionShape(m.groundShape.get());
  m.ground->setCollisionFlags(m.ground->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  m.ground->setActivationState(ISLAND_SLEEPING);
  // No entry is attached, which is why a ray that hits the plane comes back without a collider.
  m.ground->setUserPointer(nullptr);
  m.dynamics.addCollisionObject(m.ground.get(), kGroupStatic, kMaskStatic);
}

bool PhysicsWorld::hasGroundPlane() const { return impl_->ground != nullptr; }

void PhysicsWorld::syncTransforms() { impl_->syncAll(); }

std::int64_t PhysicsWorld::stepCount() const { return impl_->steps; }
std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }

// ---- colliders joining and leaving --------------------------------------------------------

void PhysicsWorld::addCollider(Collider& collider) {
  Impl& m = *impl_;
  // A nonzero serial means it has already joined, so a repeated call changes nothing.
  if (collider.physicsSerial_ != 0) return;
  auto entry = std::make_unique<Entry>();
  // Serials only grow, so they record the joining order that overlapSphere sorts by.
  entry->serial = ++m.nextSerial;
  entry->collider = &collider;
  entry->ref = Ref<Collider>(&collider);
  collider.physicsSerial_ = entry->serial;
  m.markObjectDirty(collider.gameObject());  // which collider carries the body may change
  // Refers to the Entry on the heap, so it stays valid after the owning pointer moves into the
  // vector.
  Entry& e = *entry;
  m.entries.push_back(std::move(entry));
  m.refresh(e);
  // Undoes the once-per-frame sync, so the next query reads the collider again.
  m.syncedFrame = -1;  // its settings are usually filled in right after it joins
}

// Takes the collider out of the simulation and ends its trigger pairs. When it is destroyed the
// exits go out before this returns; when it is only switched off they wait in pendingExits for the
// next step.
void PhysicsWorld::removeCollider(Collider& collider, bool destroyed) {
  Impl& m = *impl_;
  std::vector<Event> now;
  const ComponentId id = collider.id();
  if (destroyed) {
    // Exits still owed about this collider are told while it exists.
    auto involved = [&](const Event& e) { return e.receiver.id() == id || e.other.id() == id; };
    // Copied to the local list and then erased, so the next step does not tell the same exits
    // twice.
    for (const Event& e : m.pendingExits) {
      if (involved(e)) now.push_back(e);
    }
    std::erase_if(m.pendingExits, involved);
  }
  if (Entry* e = collider.physicsSerial_ ? m.find(collider.physicsSerial_) : nullptr) {
    const std::uint64_t serial = e->serial;
    std::vector<Event>& exits = destroyed ? now : m.pendingExits;
    for (auto it = m.triggerPairs.begin(); it != m.triggerPairs.end();) {
      if (it->first.low == serial || it->first.high == serial) {
        m.exitsFor(it->second, exits);
        it = m.triggerPairs.erase(it);
      } else {
        ++it;
      }
    }
    // Contacts go without an event, since only their beginning is reported.
    std::erase_if(m.contacts, [&](const PairKey& k) { return k.low == serial || k.high == serial; });
    // Bullet must let go of the object before the erase below frees the entry. From then on `e`
    // dangles, which is why the serial was copied.
    m.dynamics.removeCollisionObject(e->object.get());
    std::erase_if(m.entries, [&](const std::unique_ptr<Entry>& p) { return p->serial == serial; });
    collider.physicsSerial_ = 0;
    m.markObjectDirty(collider.gameObject());
  }
  // Delivered last and from a local list, so a receiver that adds or removes colliders finds the
  // entries and pairs already settled.
  m.deliverAll(now);
}

void PhysicsWorld::noteBodiesChanged() {
  // The caller does not say which object changed, so each entry is marked.
  for (auto& e : impl_->entries) e->structureDirty = true;
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::step() {
  Impl& m = *impl_;
  if (m.stepping) return;  // a hook that steps again from inside an event does nothing
  m.stepping = true;
  ++m.steps;

  // Moved to a local list first: a receiver may switch off a collider, which adds to pendingExits,
  // and those new exits wait for the next step.
  std::vector<Event> owed = std::move(m.pendingExits);
  m.pendingExits.clear();
  m.deliverAll(owed);

  for (std::size_t i = 0; i < m.entries.size(); ++i) {
    Entry& e = *m.entries[i];
    m.refresh(e);
    if (e.built.kind == BodyKind::Dynamic) {
      m.applyBodyCommands(e);
    } else {
      m.followTransform(e, true);
    }
  }

  // Zero substeps makes Bullet advance by exactly the time given, without splitting or
  // interpolating it; the engine already calls at a fixed rate.
  m.dynamics.stepSimulation(static_cast<btScalar>(Time::kFixedStep), 0);

  // The simulation found contacts before it moved the dynamic bodies: their bounds, the
  // colliders riding on them and the pairs are brought up to date, so triggers see where
  // everything is now.
  if (m.writeBack()) {
    for (auto& e : m.entries) {
      // Sleeping bodies were not moved by the simulation, so their bounds still hold.
      if (e->built.kind == BodyKind::Dynamic && e->object->isActive()) m.dynamics.updateSingleAabb(e->object.get());
    }
    m.followRiders();
  }
  m.dynamics.computeOverlappingPairs();

  // The buffer is kept between steps to reuse its memory. The stepping flag stays set during
  // delivery, so a nested step cannot clear the list while it is being read.
  std::vector<Event>& events = m.stepEvents;
  events.clear();
  m.findTriggerEvents(events);
  m.findCollisionEvents(events);
  m.deliverAll(events);
  m.stepping = false;
}

// ---- queries ------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                bool hitTriggers) {
  return impl_->castRay(origin, direction, maxDistance, kGroupStatic | kGroupMoving | (hitTriggers ? kGroupTrigger : 0), {});
}

std::optional<RaycastHit> PhysicsWorld::raycastIgnoring(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                        ObjectId ignore) {
  return impl_->castRay(origin, direction, maxDistance, kGroupStatic | kGroupMoving, ignore);
}

std::vector<Ref<Collider>> PhysicsWorld::overlapSphere(const Vec3& center, float radius, bool hitTriggers) {
  if (!finite(center) || !std::isfinite(radius) || radius <= 0.0f) return {};
  Impl& m = *impl_;
  m.syncForQuery();
  btSphereShape sphere(radius);
  // The probe is never added to the simulation; contactTest only compares it with what is there,
  // so it and its shape can live on the stack.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback callback;
  callback.probe = &probe;
  callback.m_collisionFilterGroup = kGroupQuery;
  callback.m_collisionFilterMask = kGroupStatic | kGroupMoving | (hitTriggers ? kGroupTrigger : 0);
  m.dynamics.contactTest(&probe, callback);
  // Sorting gives the joining order and puts repeats side by side, as std::unique needs: serials
  // 7, 3, 7 become 3, 7, 7 and then 3, 7.
  std::sort(callback.found.begin(), callback.found.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
  callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
  std::vector<Ref<Collider>> out;
  out.reserve(callback.found.size());
  for (const Entry* e : callback.found) out.push_back(e->ref);
  return out;
}

}  // namespace cb
