#include "engine/physics/internal/events.h"

#include "engine/core/game_object.h"

namespace cb::physics_internal {

void tellComponents(const Event& event) {
  Collider* receiver = event.receiver.get();
  if (!receiver) return;
  // Only components that handle this kind of event hear it. Gather first: a hook may add
  // components to the object.
  const unsigned wanted = event.kind == EventKind::CollisionEnter ? Component::kCollisionEvents : Component::kTriggerEvents;
  std::vector<Ref<Component>> listeners;
  for (const auto& c : receiver->gameObject().components()) {
    if ((c->hooks() & wanted) && c->isActiveAndEnabled()) listeners.emplace_back(c.get());
  }
  if (listeners.empty()) return;
  for (const Ref<Component>& ref : listeners) {
    Component* c = ref.get();
    Collider* other = event.other.get();
    if (!other) return;
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (event.kind) {
      case EventKind::TriggerEnter: c->onTriggerEnter(*other); break;
      case EventKind::TriggerStay: c->onTriggerStay(*other); break;
      case EventKind::TriggerExit: c->onTriggerExit(*other); break;
      case EventKind::CollisionEnter: {
        Collision collision = event.contact;
        collision.other = event.other;
        c->onCollisionEnter(collision);
        break;
      }
    }
  }
}

}  // namespace cb::physics_internal
