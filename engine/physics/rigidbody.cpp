/*
 * Holds a body's settings and gathers what scripts ask of it until a physics step takes it. The
 * setters only write pending values; enabling, disabling or destroying the component tells the
 * physics that bodies changed.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace cb {

Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other), mass(other.mass), isKinematic(other.isKinematic), useGravity(other.useGravity) {}

void Rigidbody::setVelocity(const Vec3& velocity) {
  pendingVelocity_ = velocity;
  pendingImpulse_ = Vec3(0.0f);  // a velocity set after a push replaces it, as it would at once
}

// Calls before the same step add up: two forces of (0, 5, 0) act as (0, 10, 0).
void Rigidbody::addForce(const Vec3& force) { pendingForce_ += force; }
void Rigidbody::addImpulse(const Vec3& impulse) { pendingImpulse_ += impulse; }
void Rigidbody::addTorqueImpulse(const Vec3& impulse) { pendingTorqueImpulse_ += impulse; }

void Rigidbody::noteChange() {
  // Uses existing() rather than of(), so a body alone does not bring a physics world into being.
  if (PhysicsWorld* physics = PhysicsWorld::existing(gameObject().world())) physics->noteBodiesChanged();
}

void Rigidbody::onEnable() { noteChange(); }
void Rigidbody::onDisable() { noteChange(); }
void Rigidbody::onDestroy() { noteChange(); }

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.field("useGravity", &Rigidbody::useGravity);
}

}  // namespace cb
