#include "engine/physics/internal/events.h"

#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"

namespace cb::physics_internal {

void tellComponents(const Event& event) {
  Collider* receiver = event.receiver.get();
  if (!receiver) return;
  // Only components that handle this kind of event hear it. Gather first: a hook may add
  // components to the object. A few listeners fit on the stack; an event a step each for
  // every overlapping pair should not cost an allocation each.
  const unsigned wanted = event.kind == EventKind::CollisionEnter ? Component::kCollisionEvents
                          : event.kind == EventKind::TriggerStay  ? Component::kTriggerStay
                                                                  : Component::kTriggerEvents;
  constexpr std::size_t kInline = 8;
  Ref<Component> inlineListeners[kInline];
  std::vector<Ref<Component>> moreListeners;
  std::size_t count = 0;
  for (const auto& c : receiver->gameObject().components()) {
    if (!(c->hooks() & wanted) || !c->isActiveAndEnabled()) continue;
    if (count < kInline) inlineListeners[count] = Ref<Component>(c.get());
    else moreListeners.emplace_back(c.get());
    ++count;
  }
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = (i < kInline ? inlineListeners[i] : moreListeners[i - kInline]).get();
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
