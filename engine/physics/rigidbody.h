#pragma once
// Makes the object's collider a rigid body. A dynamic body (not kinematic) is moved by the
// physics: gravity, pushes, forces and impulses, and its object's transform is written after
// every step. A kinematic body is moved by its transform like a plain collider, but it
// pushes dynamic bodies out of its way and counts as a rigid body for contacts. Settings may
// change at any time (a parked car that is kinematic becomes dynamic when thrown); they take
// effect at the next physics step. The body is carried by the first enabled collider of the
// object; further colliders on it and its children move with it.
#include "engine/core/component.h"

namespace cb {

class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  static constexpr const char* kTypeName = "Rigidbody";

  float mass = 1.0f;  // kilograms; values at or below zero count as a very light body
  bool isKinematic = false;
  bool useGravity = true;

  Rigidbody() = default;
  // A copy has the settings, not the motion.
  Rigidbody(const Rigidbody& other);

  // Metres per second, as of the last physics step (or as just set).
  Vec3 velocity() const { return pendingVelocity_ ? *pendingVelocity_ : velocity_; }
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setVelocity(const Vec3& velocity);
  // A force in newtons over the next physics step.
  void addForce(const Vec3& force);
  // A sudden push in newton-seconds (a thrown car), applied at the next physics step.
  void addImpulse(const Vec3& impulse);
  void addTorqueImpulse(const Vec3& impulse);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static void describe(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  void noteChange();

  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  std::optional<Vec3> pendingVelocity_;
  Vec3 pendingForce_{0.0f};
  Vec3 pendingImpulse_{0.0f};
  Vec3 pendingTorqueImpulse_{0.0f};
};

}  // namespace cb
