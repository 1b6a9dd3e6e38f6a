#pragma once
// Bullet's bounding-volume broadphase, split in two trees that share one pair cache: one
// for triggers on objects that hear no trigger events (a crowd of fighters' bodies), one
// for everything else. Such triggers never pair with each other, so their tree is never
// collided with itself: a dense crowd costs a walk of the other tree per body that moved,
// not a walk through the crowd. Pairs between the two trees are found whenever either
// side's bounds are refitted, as Bullet finds them within one tree. Queries walk both.
#include <btBulletCollisionCommon.h>

namespace cb::physics_internal {

class SplitBroadphase : public btBroadphaseInterface {
 public:
  // `deafMask` is the filter mask that puts a proxy in the crowd's tree; a proxy of the
  // other tree looks for partners there only if its group has a bit of `hearsGroup`.
  SplitBroadphase(int deafMask, int hearsGroup);
  ~SplitBroadphase() override = default;
  SplitBroadphase(const SplitBroadphase&) = delete;
  SplitBroadphase& operator=(const SplitBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

  std::size_t crowdProxies() const { return static_cast<std::size_t>(crowd_.m_sets[0].m_leaves + crowd_.m_sets[1].m_leaves); }

 private:
  bool inCrowd(const btBroadphaseProxy* proxy) const;
  // Pairs `proxy` with every leaf of `tree` its leaf overlaps.
  void pairAcross(btDbvtProxy* proxy, btDbvtBroadphase& tree);

  btHashedOverlappingPairCache pairs_;
  btDbvtBroadphase rest_{&pairs_};
  btDbvtBroadphase crowd_{&pairs_};
  btNodeStack stack_;
  int deafMask_;
  int hearsGroup_;
};

}  // namespace cb::physics_internal
