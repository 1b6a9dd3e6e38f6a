#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace cb {

using namespace physics_internal;

namespace {

constexpr int kSolidMask = kGroupStatic | kGroupMoving;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kMinMotion = 1e-6f;

bool ignored(const Entry* e, ObjectId ignore) {
  if (!e || ignore.empty()) return false;
  for (const GameObject* o = &e->collider->gameObject(); o; o = o->transform().parent().get()) {
    if (o->id() == ignore) return true;
  }
  return false;
}

// Solid, not being removed, and not part of the character itself.
bool obstacle(const btBroadphaseProxy* proxy, ObjectId ignore) {
  const Entry* e = entryOf(proxy);
  if (e && e->collider->gameObject().isDestroyPending()) return false;
  return !ignored(e, ignore);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, ObjectId ignoreRoot)
      : ClosestConvexResultCallback(from, to), ignore(ignoreRoot), direction((to - from).normalized()) {
    m_collisionFilterGroup = kGroupQuery;
    m_collisionFilterMask = kSolidMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) && obstacle(proxy, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Moving away from a surface or along it is never blocked by it.
    if (n.dot(direction) > -1e-3f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  ObjectId ignore;
  btVector3 direction;
};

// Sums how far the probe must move to leave everything it sinks into.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* probeObject, ObjectId ignoreRoot, int mask)
      : probe(probeObject), ignore(ignoreRoot) {
    m_collisionFilterGroup = kGroupQuery;
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) && obstacle(proxy, ignore);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar depth = cp.getDistance();
    if (depth >= -1e-4f) return 0;
    // The normal on B points at A: out of the obstacle when the probe is A.
    const btVector3 out = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    push += out * -depth;
    touching = true;
    return 0;
  }
  const btCollisionObject* probe;
  ObjectId ignore;
  btVector3 push{0, 0, 0};
  bool touching = false;
};

btCapsuleShape capsuleFor(const CapsuleShape& shape) {
  const float radius = std::isfinite(shape.radius) ? std::max(shape.radius, 1e-3f) : 0.3f;
  const float height = std::isfinite(shape.height) ? std::max(shape.height, 2.0f * radius) : 2.0f * radius;
  return btCapsuleShape(radius, height - 2.0f * radius);
}

float capsuleHeight(const CapsuleShape& shape) {
  const float radius = std::isfinite(shape.radius) ? std::max(shape.radius, 1e-3f) : 0.3f;
  return std::isfinite(shape.height) ? std::max(shape.height, 2.0f * radius) : 2.0f * radius;
}

btTransform poseAt(const CapsuleShape& shape, const Vec3& feet) {
  return btTransform(btQuaternion::getIdentity(), toBt(feet + Vec3(0.0f, capsuleHeight(shape) * 0.5f, 0.0f)));
}

Vec3 flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// The pieces of a character move, over one world's Bullet objects.
struct PhysicsWorld::CharacterQueries {
  Impl& m;
  const CapsuleShape& shape;
  const CharacterMoveSettings& settings;

  std::optional<SweepHit> sweep(const Vec3& feet, const Vec3& motion) const {
    const float length = glm::length(motion);
    if (!(length > kMinMotion)) return std::nullopt;
    btCapsuleShape capsule = capsuleFor(shape);
    const btTransform from = poseAt(shape, feet);
    const btTransform to = poseAt(shape, feet + motion);
    SweepCallback callback(from.getOrigin(), to.getOrigin(), settings.ignore);
    m.dynamics.convexSweepTest(&capsule, from, to, callback, 0.0f);
    if (!callback.hasHit()) return std::nullopt;
    SweepHit hit;
    const Entry* e = entryOf(callback.m_hitCollisionObject);
    if (e) hit.collider = e->ref;
    hit.point = fromBt(callback.m_hitPointWorld);
    const Vec3 n = fromBt(callback.m_hitNormalWorld);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : Vec3(0.0f, 1.0f, 0.0f);
    hit.distance = callback.m_closestHitFraction * length;
    return hit;
  }

  // Out of the buildings and the street, should it have sunk into them, a few nudges at
  // most. Other movers are left out: a fighter that walks into the walker does not shove
  // it about, and the walker can still step away from it.
  Vec3 depenetrate(Vec3 feet) const {
    btCapsuleShape capsule = capsuleFor(shape);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      probe.setWorldTransform(poseAt(shape, feet));
      PenetrationCallback callback(&probe, settings.ignore, kGroupStatic);
      m.dynamics.contactTest(&probe, callback);
      if (!callback.touching) break;
      Vec3 push = fromBt(callback.push);
      if (!finite(push)) break;
      feet += push + (glm::length(push) > 0.0f ? glm::normalize(push) * kCharacterSkin * 0.5f : Vec3(0.0f));
    }
    return feet;
  }

  // Along `motion`, sliding along each surface met; notes what was met.
  Vec3 slide(Vec3 feet, Vec3 motion, CharacterMoveResult& r) const {
    for (int i = 0; i < kSlideIterations; ++i) {
      const float length = glm::length(motion);
      if (!(length > kMinMotion)) break;
      const auto hit = sweep(feet, motion);
      if (!hit) {
        feet += motion;
        break;
      }
      const Vec3 direction = motion / length;
      const float travel = std::max(0.0f, hit->distance - kCharacterSkin);
      feet += direction * travel;
      Vec3 normal = hit->normal;
      if (normal.y >= settings.minFloorNormalY) {
        r.hitFloor = r.hitFloor || motion.y < 0.0f;
        r.floorNormal = normal;
      } else if (normal.y <= -settings.minFloorNormalY) {
        r.hitCeiling = true;
      } else {
        r.hitWall = true;
        // On the ground a steep face is a wall, not a ramp: climbing is the step's job.
        if (settings.grounded && glm::length(flat(normal)) > 1e-4f) normal = glm::normalize(flat(normal));
      }
      const Vec3 rest = direction * (length - travel);
      motion = rest - normal * glm::dot(rest, normal);
    }
    return feet;
  }

  // Up by the step height, across, and down onto whatever is there.
  std::optional<Vec3> stepUp(const Vec3& feet, const Vec3& across, CharacterMoveResult& r) const {
    const Vec3 up(0.0f, settings.stepHeight, 0.0f);
    float raise = settings.stepHeight;
    if (const auto ceiling = sweep(feet, up)) raise = std::max(0.0f, ceiling->distance - kCharacterSkin);
    if (raise <= kCharacterSkin) return std::nullopt;
    CharacterMoveResult probe;
    const Vec3 raised = feet + Vec3(0.0f, raise, 0.0f);
    const Vec3 moved = slide(raised, across, probe);
    const auto floor = sweep(moved, Vec3(0.0f, -(raise + kCharacterSkin), 0.0f));
    if (!floor || floor->normal.y < settings.minFloorNormalY) return std::nullopt;
    r.floorNormal = floor->normal;
    return moved - Vec3(0.0f, std::max(0.0f, floor->distance - kCharacterSkin), 0.0f);
  }
};

std::optional<SweepHit> PhysicsWorld::sweepCapsule(const CapsuleShape& shape, const Vec3& feet, const Vec3& motion,
                                                   ObjectId ignore) {
  if (!finite(feet) || !finite(motion)) return std::nullopt;
  impl_->syncForQuery();
  CharacterMoveSettings settings;
  settings.ignore = ignore;
  return CharacterQueries{*impl_, shape, settings}.sweep(feet, motion);
}

bool PhysicsWorld::capsuleFits(const CapsuleShape& shape, const Vec3& feet, ObjectId ignore) {
  if (!finite(feet)) return false;
  impl_->syncForQuery();
  btCapsuleShape capsule = capsuleFor(shape);
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(poseAt(shape, feet));
  PenetrationCallback callback(&probe, ignore, kSolidMask);
  impl_->dynamics.contactTest(&probe, callback);
  return !callback.touching;
}

CharacterMoveResult PhysicsWorld::moveCharacter(const CapsuleShape& shape, const Vec3& feet, const Vec3& motion,
                                                const CharacterMoveSettings& settings) {
  CharacterMoveResult r;
  r.feet = feet;
  if (!finite(feet)) return r;
  const Vec3 wanted = finite(motion) ? motion : Vec3(0.0f);
  impl_->syncForQuery();
  const CharacterQueries q{*impl_, shape, settings};
  const Vec3 start = q.depenetrate(feet);

  r.feet = q.slide(start, wanted, r);
  const Vec3 across = flat(wanted);
  if (settings.grounded && r.hitWall && settings.stepHeight > 0.0f && glm::length(across) > kMinMotion) {
    CharacterMoveResult stepped;
    if (const auto top = q.stepUp(start, across, stepped)) {
      const float plain = glm::length(flat(r.feet - start));
      const float climbed = glm::length(flat(*top - start));
      if (climbed > plain + 1e-4f) {
        r.feet = *top;
        r.stepped = true;
        r.hitFloor = true;
        r.floorNormal = stepped.floorNormal;
      }
    }
  }
  // Walking down a slope or onto a lower floor keeps the feet on it instead of a hop
  // through the air. (Off a kerb's rim it falls the last bit, as a walker would.)
  if (settings.grounded && !r.hitFloor && wanted.y <= 0.0f && settings.stepHeight > 0.0f) {
    if (const auto floor = q.sweep(r.feet, Vec3(0.0f, -settings.stepHeight, 0.0f));
        floor && floor->normal.y >= settings.minFloorNormalY) {
      r.feet.y -= std::max(0.0f, floor->distance - kCharacterSkin);
      r.hitFloor = true;
      r.floorNormal = floor->normal;
    }
  }
  return r;
}

}  // namespace cb
