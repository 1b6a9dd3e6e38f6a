#pragma once
// The physics of one engine: its colliders and rigid bodies, stepped once per fixed step of
// the engine (0.02 s of game time) from the engine's physics hook. It is made on first use,
// lives as long as its engine, and is never attached twice.
//
// One step, in order:
//  1. trigger exits owed by colliders switched off since the last step;
//  2. plain colliders and kinematic bodies take their objects' transforms, dynamic bodies
//     take what scripts asked of them (velocity, forces, impulses, a moved transform);
//  3. the simulation advances one step;
//  4. dynamic bodies write their objects' transforms and velocities;
//  5. trigger enter / stay / exit and collision enter are found from where everything is
//     now, buffered, and then delivered (still inside the step), every reference re-checked.
// Events go, in the order colliders joined, to every enabled component of both objects.
// A collider that is destroyed tells the other side's exits at once, while it still exists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/character_move.h"

namespace cb {

class Collider;
class Engine;
class World;

// Colliders come back as references: a hit kept past the step reads empty once the
// collider is gone, never a freed one.
struct RaycastHit {
  Ref<Collider> collider;  // empty when the ground plane was hit
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld {
 public:
  static constexpr float kMaxRayDistance = 10000.0f;

  // The engine's physics, made and attached to the engine's physics step on first use.
  static PhysicsWorld& of(Engine& engine);
  // The physics of the engine this world belongs to.
  static PhysicsWorld& of(World& world);
  // The physics already made for this world of objects, or null.
  static PhysicsWorld* existing(const World& world);

  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);
  // A static, endless floor facing up at `height`; a second call moves it. It blocks bodies
  // and rays (a hit on it has no collider) but is nobody's trigger or contact.
  void addGroundPlane(float height);
  bool hasGroundPlane() const;

  // Brings every collider to its transform and settings now.
  void syncTransforms();
  // One physics step; the engine's hook calls this.
  void step();
  std::int64_t stepCount() const;
  std::size_t colliderCount() const;

  // Queries see colliders where their transforms were at the first query of the frame (or
  // since the last step or the last collider to join): many queries a frame then cost one
  // pass over the colliders. A script that moves something and must see it at once calls
  // syncTransforms. Directions need not be unit length; a zero direction, a distance at or
  // below zero or anything not finite finds nothing. Objects due for removal this frame are
  // not found.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    bool hitTriggers = false);
  // Every collider touching the ball, each once, in the order they joined.
  std::vector<Ref<Collider>> overlapSphere(const Vec3& center, float radius, bool hitTriggers = false);
  // The first solid collider along the ray that is not `ignore` or under it.
  std::optional<RaycastHit> raycastIgnoring(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            ObjectId ignore);

  // Characters (character_move.cpp). The capsule sweeps from `feet` by `motion` and stops
  // at the first solid surface it moves into; surfaces it moves away from or along are not
  // in its way, so a capsule resting on a floor or against a wall can leave them.
  std::optional<SweepHit> sweepCapsule(const CapsuleShape& shape, const Vec3& feet, const Vec3& motion,
                                       ObjectId ignore = {});
  // True when the capsule at `feet` overlaps no solid collider (headroom checks).
  bool capsuleFits(const CapsuleShape& shape, const Vec3& feet, ObjectId ignore = {});
  // Moves a character by `motion`: first out of any static collider it has sunk into (a
  // building placed over it), then along, sliding on what it meets.
  CharacterMoveResult moveCharacter(const CapsuleShape& shape, const Vec3& feet, const Vec3& motion,
                                    const CharacterMoveSettings& settings);

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;
  struct CharacterQueries;
  struct Passkey {};

 public:
  PhysicsWorld(Passkey, World& world);

 private:
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider, bool destroyed);
  void noteBodiesChanged();

  std::unique_ptr<Impl> impl_;
};


}  // namespace cb
