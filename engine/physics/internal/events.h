#pragma once
// Physics events waiting to be told, and how they are told: to every enabled component of
// the receiving collider's object, each reference re-checked just before its call.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/internal/entry.h"

namespace cb::physics_internal {

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct Event {
  EventKind kind = EventKind::TriggerEnter;
  Ref<Collider> receiver;
  Ref<Collider> other;
  // Trigger enter and stay belong to one overlap of a pair; a stale one is dropped.
  PairKey pair{};
  std::uint64_t instance = 0;
  int side = 0;
  // A receiver whose object handles no trigger events (for a stay: no stays) is told
  // nothing: this is how many components it had when that was found (kListens if it does
  // listen). An object's components only grow in number, so the same count still means
  // nobody listens.
  static constexpr std::size_t kListens = static_cast<std::size_t>(-1);
  std::size_t deafWith = kListens;
  Collision contact{};  // collision enter only; its `other` is set at the call
};

// Calls the event's hook on every enabled component of the receiver's object.
void tellComponents(const Event& event);

}  // namespace cb::physics_internal
