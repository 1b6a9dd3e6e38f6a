/*
 * Puts a collider into its world's physics on enable and takes it out on disable or destroy, where
 * a world without physics is left alone.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace cb {

// Starts at the collider's own object, so the nearest enabled body wins and disabled ones are
// passed over.
Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->transform().parent().get()) {
    Rigidbody* body = o->getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::onEnable() {
  PhysicsWorld::of(world()).addCollider(*this);
}

void Collider::onDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::existing(gameObject().world())) physics->removeCollider(*this, false);
}

void Collider::onDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::existing(gameObject().world())) physics->removeCollider(*this, true);
}

}  // namespace cb
