#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/world_impl.h"

namespace cb {

using namespace physics_internal;

namespace {

constexpr float kTouchDistance = 1e-3f;  // closer than this, a contact has begun

struct TouchCallback : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::Impl::touching(Entry& a, Entry& b) {
  TouchCallback callback;
  dynamics.contactPairTest(a.object.get(), b.object.get(), callback);
  return callback.touching;
}

void PhysicsWorld::Impl::exitsFor(const TriggerPair& pair, std::vector<Event>& out) const {
  for (int s = 0; s < 2; ++s) {
    if (!pair.told[s]) continue;
    Event e;
    e.kind = EventKind::TriggerExit;
    e.receiver = pair.side[s];
    e.other = pair.side[1 - s];
    out.push_back(e);
  }
}

void PhysicsWorld::Impl::pairEvents(EventKind kind, const PairKey& key, const TriggerPair& pair, const Entry& low,
                                    const Entry& high, std::vector<Event>& out) const {
  const Entry* sides[2] = {&low, &high};
  for (int s = 0; s < 2; ++s) {
    Event e;
    e.kind = kind;
    e.receiver = pair.side[s];
    e.other = pair.side[1 - s];
    e.pair = key;
    e.instance = pair.instance;
    e.side = s;
    if (!(kind == EventKind::TriggerStay ? sides[s]->hearsStay : sides[s]->hears)) e.deafWith = sides[s]->heardComponents;
    out.push_back(e);
  }
}

void PhysicsWorld::Impl::findTriggerEvents(std::vector<Event>& out) {
  using Candidate = TouchCandidate;
  overlapping.clear();
  const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    Entry* a = entryOf(pairs[i].m_pProxy0);
    Entry* b = entryOf(pairs[i].m_pProxy1);
    if (!a || !b || (!a->built.trigger && !b->built.trigger) || sameBody(*a, *b)) continue;
    // A pair nobody on either side listens to is not followed (two triggers that nobody
    // hears never pair at all; a trigger and a solid still may).
    if (!a->built.hears && !b->built.hears) continue;
    if (a->serial > b->serial) std::swap(a, b);
    if (touching(*a, *b)) overlapping.push_back({{a->serial, b->serial}, a, b});
  }
  std::sort(overlapping.begin(), overlapping.end(), [](const Candidate& x, const Candidate& y) { return x.key < y.key; });

  // Walk the overlaps and the known pairs together, both in key order.
  auto it = triggerPairs.begin();
  std::size_t j = 0;
  while (it != triggerPairs.end() || j < overlapping.size()) {
    if (j < overlapping.size() && (it == triggerPairs.end() || overlapping[j].key < it->first)) {
      TriggerPair pair;
      pair.instance = ++nextInstance;
      pair.side[0] = overlapping[j].a->ref;
      pair.side[1] = overlapping[j].b->ref;
      auto made = triggerPairs.emplace_hint(it, overlapping[j].key, pair);
      pairEvents(EventKind::TriggerEnter, made->first, made->second, *overlapping[j].a, *overlapping[j].b, out);
      ++j;
    } else if (it != triggerPairs.end() && (j == overlapping.size() || it->first < overlapping[j].key)) {
      exitsFor(it->second, out);
      it = triggerPairs.erase(it);
    } else {
      pairEvents(EventKind::TriggerStay, it->first, it->second, *overlapping[j].a, *overlapping[j].b, out);
      ++it;
      ++j;
    }
  }
}

void PhysicsWorld::Impl::findCollisionEvents(std::vector<Event>& out) {
  struct Touch {
    PairKey key;
    bool begun;
    Event forLow;
    Event forHigh;
  };
  std::vector<Touch> touches;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    Entry* a = entryOf(m->getBody0());
    Entry* b = entryOf(m->getBody1());
    const int n = m->getNumContacts();
    if (!a || !b || n == 0 || a->built.trigger || b->built.trigger) continue;
    if (!a->dynamic && !b->dynamic) continue;
    int deepest = 0;
    float impulse = 0.0f;
    for (int p = 0; p < n; ++p) {
      impulse += m->getContactPoint(p).getAppliedImpulse();
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
    }
    const btManifoldPoint& pt = m->getContactPoint(deepest);
    Collision contact;
    contact.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    contact.impulse = impulse;
    // Bullet's normal points from body 1 to body 0: away from the other, for body 0.
    const Vec3 normal = fromBt(pt.m_normalWorldOnB);
    Event ea;
    ea.kind = EventKind::CollisionEnter;
    ea.receiver = a->ref;
    ea.other = b->ref;
    ea.contact = contact;
    ea.contact.normal = normal;
    Event eb = ea;
    eb.receiver = b->ref;
    eb.other = a->ref;
    eb.contact.normal = -normal;
    const bool swapped = a->serial > b->serial;
    const PairKey key = swapped ? PairKey{b->serial, a->serial} : PairKey{a->serial, b->serial};
    touches.push_back({key, pt.getDistance() <= kTouchDistance, swapped ? eb : ea, swapped ? ea : eb});
  }
  std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  // A pair stays in contact while its manifold has points, so resting bodies tell once.
  std::set<PairKey> still;
  for (const Touch& t : touches) {
    if (contacts.count(t.key)) {
      still.insert(t.key);
    } else if (t.begun) {
      still.insert(t.key);
      out.push_back(t.forLow);
      out.push_back(t.forHigh);
    }
  }
  contacts = std::move(still);
}

void PhysicsWorld::Impl::deliver(const Event& e) {
  Collider* receiver = e.receiver.get();
  if (!receiver) return;
  // A stay for a side that still has nobody listening to stays changes nothing: the crowd's
  // bodies and the fists in it get one of these for every overlap, every step.
  if (e.kind == EventKind::TriggerStay && e.deafWith == receiver->gameObject().components().size()) return;
  Collider* other = e.other.get();
  if (!other) return;
  if (receiver->gameObject().isDestroyPending()) return;
  // An exit may be about an object on its way out; nothing else is.
  if (e.kind != EventKind::TriggerExit && other->gameObject().isDestroyPending()) return;
  if (e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerStay) {
    auto it = triggerPairs.find(e.pair);
    if (it == triggerPairs.end() || it->second.instance != e.instance) return;
    if (e.kind == EventKind::TriggerEnter) {
      it->second.told[e.side] = true;
    } else if (!it->second.told[e.side]) {
      return;
    }
    if (e.deafWith == receiver->gameObject().components().size()) return;  // told, and nobody to tell
  }
  tellComponents(e);
}

void PhysicsWorld::Impl::deliverAll(const std::vector<Event>& events) {
  for (const Event& e : events) deliver(e);
}

}  // namespace cb
