/*
 * Sends work on a proxy to one of two Bullet trees, chosen by its filter mask at creation and by
 * its id afterwards, while both trees write to one pair cache. Each tree searches only itself, so
 * pairAcross walks the other one once a proxy is created or its leaf has changed. Pairs across the
 * trees that drift apart are removed later, by the main tree's cleanup in
 * calculateOverlappingPairs.
 */
#include "engine/physics/internal/split_broadphase.h"

#include <algorithm>

namespace cb::physics_internal {

namespace {

// The crowd's proxies number from here, so a pair's two ids never clash across the trees
// (the pair cache tells pairs apart by their proxies' ids).
constexpr int kCrowdIdBase = 1 << 30;

struct PairWith : btDbvt::ICollide {
  btOverlappingPairCache* pairs = nullptr;
  btDbvtBroadphase* counted = nullptr;  // its cleanup paces itself by the pairs made
  btDbvtProxy* proxy = nullptr;
  void Process(const btDbvtNode* leaf) override {
    btDbvtProxy* a = proxy;
    btDbvtProxy* b = static_cast<btDbvtProxy*>(leaf->data);
    // Lower id first, so a pair has the same order whichever side began the walk. The cache
    // returns a pair it already holds, so repeated walks add no duplicates.
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    pairs->addOverlappingPair(a, b);
    ++counted->m_newpairs;
  }
};

bool sameVolume(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

}  // namespace

SplitBroadphase::SplitBroadphase(int deafMask, int hearsGroup) : deafMask_(deafMask), hearsGroup_(hearsGroup) {
  // The crowd's tree never pairs within itself: no collide pass, and refits make no pairs.
  crowd_.m_deferedcollide = true;
  crowd_.m_gid = kCrowdIdBase;
}

// Strictly greater, because Bullet raises m_gid before handing it out: the first crowd id is
// kCrowdIdBase + 1.
bool SplitBroadphase::inCrowd(const btBroadphaseProxy* proxy) const { return proxy->m_uniqueId > kCrowdIdBase; }

// The proxy must already sit in its own tree, since its leaf's volume is what gets tested. Walks
// share stack_, so one must not start inside another.
void SplitBroadphase::pairAcross(btDbvtProxy* proxy, btDbvtBroadphase& tree) {
  PairWith with;
  with.pairs = &pairs_;
  with.counted = &rest_;
  with.proxy = proxy;
  for (btDbvt& set : tree.m_sets) {
    if (set.m_root) set.collideTVNoStackAlloc(set.m_root, proxy->leaf->volume, stack_, with);
  }
  // Set even when no partner was found: the proxy may just have left one, and Bullet's cleanup
  // skips the cache while this is false.
  rest_.m_needcleanup = true;
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  // The whole mask must match: kMaskAll shares the query bit with kMaskDeafTrigger, so testing
  // single bits would pull ordinary proxies into the crowd.
  if (collisionFilterMask == deafMask_) {
    auto* proxy = static_cast<btDbvtProxy*>(crowd_.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                               collisionFilterMask, dispatcher));
    pairAcross(proxy, rest_);
    return proxy;
  }
  auto* proxy = static_cast<btDbvtProxy*>(
      rest_.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
  if (collisionFilterGroup & hearsGroup_) pairAcross(proxy, crowd_);
  return proxy;
}

// Bullet also removes the proxy's pairs from the shared cache here, including those with partners
// in the other tree.
void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  (inCrowd(proxy) ? crowd_ : rest_).destroyProxy(proxy, dispatcher);
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  const bool crowd = inCrowd(proxy);
  btDbvtBroadphase& own = crowd ? crowd_ : rest_;
  // Bullet looks for new pairs only when a leaf had to be refitted; so do the trees' pairs.
  const btDbvtNode* leafBefore = proxy->leaf;
  // A copy, because a refit changes the leaf's volume in place and the pointer alone would not
  // show it.
  const btDbvtVolume volumeBefore = proxy->leaf->volume;
  own.setAabb(proxy, aabbMin, aabbMax, dispatcher);
  if (proxy->leaf == leafBefore && sameVolume(proxy->leaf->volume, volumeBefore)) return;
  if (crowd) {
    pairAcross(proxy, rest_);
  } else if (proxy->m_collisionFilterGroup & hearsGroup_) {
    pairAcross(proxy, crowd_);
  }
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  (inCrowd(proxy) ? crowd_ : rest_).getAabb(proxy, aabbMin, aabbMax);
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  rest_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  crowd_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  rest_.aabbTest(aabbMin, aabbMax, callback);
  crowd_.aabbTest(aabbMin, aabbMax, callback);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // The main tree's pass also drops pairs across the trees that no longer overlap.
  rest_.calculateOverlappingPairs(dispatcher);
  btDbvt& crowd = crowd_.m_sets[0];
  // The crowd's own pass is not run, so its upkeep happens here. With 250 leaves and m_dupdates at
  // 2 this makes 1 + 500 / 100 = 6 passes; the 1 keeps some upkeep going when the division gives
  // 0.
  crowd.optimizeIncremental(1 + (crowd.m_leaves * crowd_.m_dupdates) / 100);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  rest_.getBroadphaseAabb(aabbMin, aabbMax);
  // An empty tree reports a point at the origin, which would stretch the bounds to reach it.
  if (crowdProxies() == 0) return;
  btVector3 crowdMin, crowdMax;
  crowd_.getBroadphaseAabb(crowdMin, crowdMax);
  aabbMin.setMin(crowdMin);
  aabbMax.setMax(crowdMax);
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
  rest_.resetPool(dispatcher);
  crowd_.resetPool(dispatcher);
}

}  // namespace cb::physics_internal
