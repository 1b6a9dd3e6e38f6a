/*
 * Keeps one Bullet object per collider in step with the game objects, in both directions.
 * desiredConfig works out from the components what that object should be, refresh rebuilds it when
 * this differs from what was built, and followTransform moves whatever is not a dynamic body. For
 * dynamic bodies, applyBodyCommands passes on script moves and pending forces, writeBack copies
 * the simulated pose to the transforms, and followRiders then brings along the colliders attached
 * to them. The pose last written, kept on each entry, tells a script's move from the simulation's
 * own.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace cb {

using namespace physics_internal;

namespace {

constexpr float kMinExtent = 1e-3f;  // a shape never shrinks to nothing
constexpr float kMinMass = 1e-3f;
constexpr float kTeleportDistance = 1e-5f;

// Mirrored scales count by their size, so -2 gives 2; zero, NaN and infinity all give kMinExtent.
float safeExtent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }

// Multiplies the local scales up the parent chain axis by axis, ignoring rotations: a child of (1,
// 3, 1) under a parent of 2 gives (2, 6, 2).
Vec3 lossyScale(const Transform& t) {
  Vec3 s = t.localScale;
  for (GameObject* p = t.parent().get(); p; p = p->transform().parent().get()) s *= p->transform().localScale;
  return s;
}

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Statics are moved by hand (and their boxes updated then); the rest every step.
  dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world walks its objects when it goes, so they leave it first.
  for (auto& e : entries) dynamics.removeCollisionObject(e->object.get());
  // The ground has no entry, so the loop above does not reach it.
  if (ground) dynamics.removeCollisionObject(ground.get());
}

// Binary search, so entries must stay sorted by ascending serial. An unknown serial gives null.
Entry* PhysicsWorld::Impl::find(std::uint64_t serial) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), serial,
                             [](const std::unique_ptr<Entry>& e, std::uint64_t s) { return e->serial < s; });
  return it != entries.end() && (*it)->serial == serial ? it->get() : nullptr;
}

// Only sets the flag; the parent walk is done again at the entry's next desiredConfig. Colliders
// on child objects are not marked here.
void PhysicsWorld::Impl::markObjectDirty(const GameObject& object) {
  for (auto& e : entries) {
    if (&e->collider->gameObject() == &object) e->structureDirty = true;
  }
}

void PhysicsWorld::Impl::refreshStructure(Entry& e) {
  e.structureDirty = false;
  GameObject& object = e.collider->gameObject();
  e.bodyOwner = {};
  e.ownerBody = {};
  for (GameObject* o = &object; o; o = o->transform().parent().get()) {
    Rigidbody* body = o->getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled()) {
      e.bodyOwner = o->id();
      e.ownerBody = Ref<Rigidbody>(body);
      break;
    }
  }
  // Several colliders may share one body, but only the first enabled one on the body's own object
  // carries it. The others, on that object or below it, ride along, so the body is simulated once.
  e.carriesBody = false;
  if (e.bodyOwner == object.id()) {
    for (Collider* c : object.getComponents<Collider>()) {
      if (c->isActiveAndEnabled()) {
        e.carriesBody = c == e.collider;
        break;
      }
    }
  }
}

bool PhysicsWorld::Impl::hearsTriggers(Entry& e) {
  const auto& components = e.collider->gameObject().components();
  // The hooks are read again only when the number of components changes; otherwise the kept answer
  // is returned.
  if (e.heardComponents == components.size()) return e.hears;
  e.heardComponents = components.size();
  e.hears = e.hearsStay = false;
  for (const auto& c : components) {
    const unsigned hooks = c->hooks();
    e.hears = e.hears || (hooks & Component::kTriggerEvents) != 0;
    e.hearsStay = e.hearsStay || (hooks & Component::kTriggerStay) != 0;
  }
  return e.hears;
}

BodyConfig PhysicsWorld::Impl::desiredConfig(Entry& e) {
  if (e.structureDirty) refreshStructure(e);
  const Collider& c = *e.collider;
  const Vec3 scale = lossyScale(c.gameObject().transform());
  const ColliderShapeParams p = c.shapeParams();
  BodyConfig config;
  config.shape = p.shape;
  switch (p.shape) {
    case ColliderShape::Box:
      // Bullet wants half extents: size 1 at scale 3 gives 1.5.
      config.extents = Vec3(safeExtent(p.size.x * scale.x), safeExtent(p.size.y * scale.y),
                            safeExtent(p.size.z * scale.z)) * 0.5f;
      break;
    case ColliderShape::Sphere:
      // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      config.extents = Vec3(safeExtent(p.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)})),
                            0.0f, 0.0f);
      break;
    case ColliderShape::Capsule: {
      const float radius = safeExtent(p.radius * std::max(std::fabs(scale.x), std::fabs(scale.z)));
      const float height = safeExtent(p.height * scale.y);
      // The second extent is the cylinder between the caps. Radius 0.5 and height 2 give 1; at
      // scale (2, 1, 1) the radius is 1, nothing is left between the caps and the capsule is a
      // ball.
      config.extents = Vec3(radius, std::max(0.0f, height - 2.0f * radius), 0.0f);
      break;
    }
  }
  // Already scaled, but still in the object's own axes: targetPose adds it to the object's
  // placement and writeBack takes it off again.
  e.offset = finite(c.center) ? c.center * scale : Vec3(0.0f);
  config.trigger = c.isTrigger;
  config.bodyOwner = e.bodyOwner;
  const Rigidbody* body = e.ownerBody.get();
  const bool bodyOn = body && body->isActiveAndEnabled();
  // True for riders as well as for the carrier, which is how followRiders finds them.
  e.dynamic = bodyOn && !body->isKinematic;
  if (e.carriesBody && bodyOn) {
    config.kind = body->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (config.kind == BodyKind::Dynamic) {
      // Bullet takes a mass of zero to mean immovable, so zero, negative and non-finite masses
      // become kMinMass.
      config.mass = std::isfinite(body->mass) ? std::max(body->mass, kMinMass) : kMinMass;
      config.gravity = body->useGravity;
    }
  }
  // Being a trigger comes first, with or without a body. A solid collider under an enabled body
  // counts as moving even when it does not carry that body.
  config.group = config.trigger ? kGroupTrigger : (config.bodyOwner.empty() ? kGroupStatic : kGroupMoving);
  config.hears = hearsTriggers(e);
  return config;
}

// Where the collider should be: its object's placement, then its center.
btTransform PhysicsWorld::Impl::targetPose(const Entry& e) const {
  const Transform& t = e.collider->gameObject().transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  if (!finite(position) || !std::isfinite(rotation.w) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
      !std::isfinite(rotation.z)) {
    return e.pose;  // a broken transform leaves the collider where it was
  }
  btTransform pose(toBt(glm::normalize(rotation)), toBt(position));
  // Multiplying on the right turns the offset with the object, so an off-centre collider swings
  // round as the object rotates.
  return pose * btTransform(btQuaternion::getIdentity(), toBt(e.offset));
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::makeShape(const BodyConfig& config) {
  switch (config.shape) {
    case ColliderShape::Box: return std::make_unique<btBoxShape>(toBt(config.extents));
    case ColliderShape::Sphere: return std::make_unique<btSphereShape>(config.extents.x);
    case ColliderShape::Capsule: return std::make_unique<btCapsuleShape>(config.extents.x, config.extents.y);
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

void PhysicsWorld::Impl::build(Entry& e, const BodyConfig& config) {
  btVector3 linear(0, 0, 0);
  btVector3 angular(0, 0, 0);
  if (e.object) {
    // A dynamic body that is rebuilt, say for a new mass or size, keeps its speed. Read it before
    // the old object goes.
    if (const btRigidBody* old = btRigidBody::upcast(e.object.get()); old && e.built.kind == BodyKind::Dynamic) {
      linear = old->getLinearVelocity();
      angular = old->getAngularVelocity();
    }
    // The old object leaves the world before it is freed, and is freed before the motion state and
    // shape it points to are replaced.
    dynamics.removeCollisionObject(e.object.get());
    e.object.reset();
  }
  e.motion.reset();
  e.built = config;
  e.shape = makeShape(config);
  e.pose = targetPose(e);

  if (config.kind == BodyKind::Static) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.shape.get());
    object->setWorldTransform(e.pose);
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    object->setActivationState(ISLAND_SLEEPING);
    e.object = std::move(object);
  } else {
    const bool dynamic = config.kind == BodyKind::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) e.shape->calculateLocalInertia(config.mass, inertia);
    if (!dynamic) {
      e.motion = std::make_unique<KinematicState>();
      e.motion->pose = e.pose;
    }
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? config.mass : 0.0f, e.motion.get(), e.shape.get(), inertia);
    info.m_startWorldTransform = e.pose;
    auto body = std::make_unique<btRigidBody>(info);
    if (dynamic) {
      // Must be set before addRigidBody, which otherwise gives the body the world's gravity.
      if (!config.gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setLinearVelocity(linear);
      body->setAngularVelocity(angular);
    } else {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet does not read the motion state of a sleeping kinematic body, so this one must never
      // fall asleep.
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    e.object = std::move(body);
  }
  if (config.trigger) {
    // Bullet still finds the contacts but does not push anything apart.
    e.object->setCollisionFlags(e.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  // Entries are held by unique_ptr, so this address stays good when the list shifts.
  e.object->setUserPointer(&e);
  const int group = config.group | (config.hears ? kGroupHears : 0);
  // A trigger nobody listens to gets the narrower mask. A listening trigger has the trigger group,
  // not the static one, and so falls through to kMaskAll.
  const int mask = config.trigger && !config.hears ? kMaskDeafTrigger
                   : config.group == kGroupStatic  ? kMaskStatic
                                                   : kMaskAll;
  if (auto* body = btRigidBody::upcast(e.object.get())) {
    dynamics.addRigidBody(body, group, mask);
  } else {
    dynamics.addCollisionObject(e.object.get(), group, mask);
  }
  const Transform& t = e.collider->gameObject().transform();
  // Records the starting pose, so applyBodyCommands does not take the first one for a script's
  // move.
  e.writtenPosition = t.position();
  e.writtenRotation = t.rotation();
}

void PhysicsWorld::Impl::refresh(Entry& e) {
  const BodyConfig config = desiredConfig(e);
  if (!e.object || !(config == e.built)) build(e, config);
}

// Plain colliders and kinematic bodies go where their transforms say. Right before the
// simulation, Bullet updates a kinematic body's bounds itself.
void PhysicsWorld::Impl::followTransform(Entry& e, bool beforeStep) {
  const btTransform want = targetPose(e);
  // An unmoved collider stops here and costs no bounds update.
  if (samePose(want, e.pose)) return;
  e.pose = want;
  if (e.motion) e.motion->pose = want;
  e.object->setWorldTransform(want);
  // Forced bounds updates are off, so a moved static must refresh its own or the broadphase would
  // keep finding it at its old place.
  if (!(beforeStep && e.motion)) dynamics.updateSingleAabb(e.object.get());
}

void PhysicsWorld::Impl::applyBodyCommands(Entry& e) {
  auto* body = btRigidBody::upcast(e.object.get());
  if (!body) return;
  const Transform& t = e.collider->gameObject().transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  // A script moved the object: the body jumps there and carries on.
  if (glm::length(position - e.writtenPosition) > kTeleportDistance ||
      std::fabs(glm::dot(rotation, e.writtenRotation)) < 1.0f - 1e-6f) {
    e.pose = targetPose(e);
    body->setCenterOfMassTransform(e.pose);
    body->activate(true);
    e.writtenPosition = position;
    e.writtenRotation = rotation;
  }
  Rigidbody* rb = e.ownerBody.get();
  if (!rb) return;
  // Velocity goes first because it replaces what the body had; the impulses below then add to it.
  // In the other order they would be lost.
  if (rb->pendingVelocity_) {
    body->setLinearVelocity(toBt(*rb->pendingVelocity_));
    rb->pendingVelocity_.reset();
    body->activate(true);
  }
  if (rb->pendingForce_ != Vec3(0.0f)) {
    body->applyCentralForce(toBt(rb->pendingForce_));
    body->activate(true);
  }
  if (rb->pendingImpulse_ != Vec3(0.0f)) {
    body->applyCentralImpulse(toBt(rb->pendingImpulse_));
    body->activate(true);
  }
  if (rb->pendingTorqueImpulse_ != Vec3(0.0f)) {
    body->applyTorqueImpulse(toBt(rb->pendingTorqueImpulse_));
    body->activate(true);
  }
  // Cleared once handed over, so each request acts a single time.
  rb->pendingForce_ = rb->pendingImpulse_ = rb->pendingTorqueImpulse_ = Vec3(0.0f);
}

// Dynamic bodies write where the step took them; true if any did.
bool PhysicsWorld::Impl::writeBack() {
  bool any = false;
  for (auto& ep : entries) {
    Entry& e = *ep;
    if (e.built.kind != BodyKind::Dynamic) continue;
    const auto* body = btRigidBody::upcast(e.object.get());
    if (!body || !body->isActive()) continue;  // asleep: where it was, as last written
    const btTransform& pose = body->getWorldTransform();
    e.pose = pose;
    const Quat rotation = fromBt(pose.getRotation());
    // Undoes targetPose: with an offset of (0, 2, 0), no rotation and the body at height 5, the
    // object lands at height 3.
    const Vec3 position = fromBt(pose.getOrigin()) - rotation * e.offset;
    Transform& t = e.collider->gameObject().transform();
    t.setPosition(position);
    t.setRotation(rotation);
    // Read back rather than copied from above, since going through a parent's transform can round
    // the value and the difference could look like a script's move.
    e.writtenPosition = t.position();
    e.writtenRotation = t.rotation();
    if (Rigidbody* rb = e.ownerBody.get()) {
      rb->velocity_ = fromBt(body->getLinearVelocity());
      rb->angularVelocity_ = fromBt(body->getAngularVelocity());
    }
    any = true;
  }
  return any;
}

// Colliders riding on dynamic bodies, after those moved.
void PhysicsWorld::Impl::followRiders() {
  for (auto& e : entries) {
    // Must run after writeBack, since a rider's target comes from the transform its body has just
    // moved.
    if (e->dynamic && e->built.kind != BodyKind::Dynamic) followTransform(*e);
  }
}

void PhysicsWorld::Impl::syncAll() {
  for (auto& e : entries) {
    refresh(*e);
    // Runs after refresh, which may have changed the kind or the offset. Dynamic bodies are left
    // out because the simulation owns their pose.
    if (e->built.kind != BodyKind::Dynamic) followTransform(*e);
  }
  syncedFrame = world.time().frameCount();
  syncedStep = steps;
}

// Many queries a frame cost one sync: the first of each frame (or after a step) does it.
void PhysicsWorld::Impl::syncForQuery() {
  if (syncedFrame != world.time().frameCount() || syncedStep != steps) syncAll();
}

}  // namespace cb
