#include "engine/navigation/navigation_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/internal/nav_mesh_impl.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace cb {
namespace {

constexpr int kInitialCapacity = 64;
// Sets the crowd's neighbour grid and placement search; bigger agents are treated as this.
constexpr float kMaxAgentRadius = 2.0f;
// Steering is stable at frame-sized steps; a long frame is walked in several.
constexpr double kMaxSubstep = 0.05;
constexpr int kMaxSubsteps = 4;
// With no stopping distance an agent still counts as there once this close.
constexpr float kArrivalSlack = 0.05f;
// The part of an agent's acceleration its braking plan uses.
constexpr float kBrakeShare = 0.7f;
// A transform further than this from where the crowd last put it was moved by game code.
constexpr float kWarpSlack = 0.01f;
// How far from an agent or destination the mesh is searched.
constexpr Vec3 kPlacementExtents{2.0f, 4.0f, 2.0f};

float horizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

struct NavigationWorld::Impl {
  struct Member {
    bool used = false;
    Ref<NavMeshAgent> agent;
    int crowd = -1;           // index in the crowd, -1 while not placed
    Vec3 written{0.0f};       // where the crowd last put the transform
    bool moving = false;      // a move target is requested
    Vec3 target{0.0f};
    dtCrowdAgentParams params{};
  };

  const Time* clock = nullptr;
  LogBook* log = nullptr;  // the engine's book, which outlives its world and so this
  std::shared_ptr<const NavMesh> mesh;
  dtCrowd* crowd = nullptr;
  int capacity = kInitialCapacity;
  std::vector<Member> members;
  std::vector<int> freeSlots;
  std::size_t joined = 0;
  std::size_t placedCount = 0;

  ~Impl() { dtFreeCrowd(crowd); }

  Member* member(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= members.size() || !members[slot].used) return nullptr;
    return &members[static_cast<std::size_t>(slot)];
  }
  const Member* member(int slot) const { return const_cast<Impl*>(this)->member(slot); }

  const dtCrowdAgent* crowdAgent(const Member& m) const {
    if (!crowd || m.crowd < 0) return nullptr;
    const dtCrowdAgent* ag = crowd->getAgent(m.crowd);
    return ag && ag->active ? ag : nullptr;
  }

  static dtCrowdAgentParams paramsFor(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
  }

  static bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed;
  }

  bool meshUsable() const { return mesh && !mesh->empty(); }

  void unplace(Member& m) {
    if (crowd && m.crowd >= 0) {
      crowd->removeAgent(m.crowd);
      --placedCount;
    }
    m.crowd = -1;
  }

  // Makes a fresh crowd over the current mesh and puts every member back where it stands.
  void rebuildCrowd(int newCapacity) {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    placedCount = 0;
    capacity = newCapacity;
    while (static_cast<std::size_t>(capacity) < joined) capacity *= 2;
    for (Member& m : members) m.crowd = -1;
    if (!meshUsable()) return;
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, NavMeshAccess::detourMesh(*mesh))) {
      log->error("navigation: the crowd could not be made; agents will not move");
      dtFreeCrowd(crowd);
      crowd = nullptr;
      return;
    }
    // Detour's default avoidance samples five levels deep; two is enough for street fights
    // and cars, and a crowd of forty in one brawl costs a third as much.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    for (std::size_t i = 0; i < members.size(); ++i) {
      Member& m = members[i];
      if (!m.used) continue;
      NavMeshAgent* a = m.agent.get();
      if (!a) continue;
      if (place(m, *a, a->transform().position()) && m.moving) request(m, m.target);
    }
  }

  // Puts the member's agent into the crowd at the mesh point nearest `where`.
  bool place(Member& m, NavMeshAgent& a, const Vec3& where) {
    unplace(m);
    if (!crowd || !meshUsable()) return false;
    const std::optional<Vec3> onMesh = mesh->nearestPoint(where, kPlacementExtents + Vec3(a.radius, 0.0f, a.radius));
    if (!onMesh) {
      log->warning("navigation: agent on '" + a.gameObject().name() + "' is too far from the navigation mesh to walk it");
      return false;
    }
    m.params = paramsFor(a);
    float pos[3];
    toDetour(*onMesh, pos);
    int index = crowd->addAgent(pos, &m.params);
    if (index < 0) {
      // Full: a crowd cannot grow in place, so a bigger one takes over.
      rebuildCrowd(capacity * 2);
      if (!crowd) return false;
      if (m.crowd >= 0) return true;  // the rebuild placed this member too
      index = crowd->addAgent(pos, &m.params);
      if (index < 0) return false;
    }
    m.crowd = index;
    ++placedCount;
    m.written = *onMesh;
    a.transform().setPosition(*onMesh);
    return true;
  }

  bool request(Member& m, const Vec3& target) {
    if (!crowd || m.crowd < 0) return false;
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    float center[3], extents[3], nearest[3];
    toDetour(target, center);
    toDetour(kPlacementExtents, extents);
    dtPolyRef ref = 0;
    const dtStatus status = query->findNearestPoly(center, extents, crowd->getFilter(0), &ref, nearest);
    if (dtStatusFailed(status) || ref == 0) return false;
    if (!crowd->requestMoveTarget(m.crowd, ref, nearest)) return false;
    m.moving = true;
    m.target = fromDetour(nearest);
    return true;
  }

  // Length left along the agent's corners; the corners only look a few turns ahead, so
  // past the last one the rest is counted straight.
  float remaining(const Member& m, const dtCrowdAgent& ag) const {
    const Vec3 pos = fromDetour(ag.npos);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0) return horizontalDistance(pos, m.target);
    float d = 0.0f;
    Vec3 prev = pos;
    for (int i = 0; i < ag.ncorners; ++i) {
      const Vec3 c = fromDetour(ag.cornerVerts + 3 * i);
      d += horizontalDistance(prev, c);
      prev = c;
    }
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) d += horizontalDistance(prev, m.target);
    return d;
  }

  void step(double dt) {
    // Before the step: agents gone without a word are dropped, game-code moves become
    // warps, and changed speeds reach the crowd.
    for (std::size_t i = 0; i < members.size(); ++i) {
      Member& m = members[i];
      if (!m.used) continue;
      NavMeshAgent* a = m.agent.get();
      if (!a) {
        release(static_cast<int>(i));
        continue;
      }
      if (m.crowd < 0) continue;
      const Vec3 now = a->transform().position();
      if (glm::length(now - m.written) > kWarpSlack) {
        const bool wasMoving = m.moving;
        const Vec3 target = m.target;
        if (place(m, *a, now) && wasMoving) request(m, target);
        if (m.crowd < 0) continue;
      }
      dtCrowdAgentParams p = paramsFor(*a);
      // Brake in time to halt at the stopping distance: the crowd's own slow-down is
      // gentler than its acceleration allows, so it would otherwise run past the goal.
      // A target asked for again is only being planned this step; its straight distance
      // brakes it meanwhile, or a chaser re-aimed every frame never slows at all.
      if (m.moving) {
        if (const dtCrowdAgent* ag = crowdAgent(m);
            ag && ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED) {
          const float left = std::max(remaining(m, *ag) - std::max(a->stoppingDistance, 0.0f), 0.0f);
          // Planned at a little under full deceleration, so steering has room to follow.
          p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.0f * kBrakeShare * p.maxAcceleration * left) + kArrivalSlack);
        }
      }
      // Impelled: no acceleration of its own, so the crowd keeps the velocity set here and
      // moves it along the mesh by it.
      if (a->impel_) {
        p.maxAcceleration = 0.0f;
        p.maxSpeed = std::max(p.maxSpeed, glm::length(*a->impel_));
      }
      if (!sameParams(p, m.params)) {
        m.params = p;
        crowd->updateAgentParameters(m.crowd, &m.params);
      }
      if ((a->impel_ || a->settle_) && crowd) {
        if (dtCrowdAgent* ag = crowd->getEditableAgent(m.crowd); ag && ag->active) {
          float v[3];
          toDetour(a->impel_ ? *a->impel_ : Vec3(0.0f), v);
          dtVcopy(ag->vel, v);
          dtVcopy(ag->nvel, v);
          dtVcopy(ag->dvel, v);
        }
        a->settle_ = false;
      }
    }
    if (!crowd || placedCount == 0 || !(dt > 0.0)) return;
    const int substeps = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
    const float sub = static_cast<float>(dt / substeps);
    for (int s = 0; s < substeps; ++s) crowd->update(sub, nullptr);

    for (Member& m : members) {
      if (!m.used || m.crowd < 0) continue;
      NavMeshAgent* a = m.agent.get();
      const dtCrowdAgent* ag = crowdAgent(m);
      if (!a || !ag) continue;
      const Vec3 pos = fromDetour(ag->npos);
      Transform& t = a->transform();
      t.setPosition(pos);
      m.written = pos;
      if (!a->impel_) face(*a, t, fromDetour(ag->vel), static_cast<float>(dt));
      if (!m.moving) continue;
      if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        m.moving = false;
        continue;
      }
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
          remaining(m, *ag) <= std::max(a->stoppingDistance, kArrivalSlack)) {
        crowd->resetMoveTarget(m.crowd);
        m.moving = false;
        a->noteArrived();
      }
    }
  }

  // Turns towards the way it moves, no faster than its angular speed.
  static void face(const NavMeshAgent& a, Transform& t, const Vec3& vel, float dt) {
    if (glm::length(Vec2(vel.x, vel.z)) < 0.1f) return;
    const float wanted = std::atan2(vel.x, vel.z);
    const Vec3 fwd = t.forward();
    const float current = std::atan2(fwd.x, fwd.z);
    float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float maxTurn = glm::radians(std::max(a.angularSpeed, 0.0f)) * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    t.setRotation(glm::angleAxis(current + delta, Vec3(0.0f, 1.0f, 0.0f)));
  }

  void release(int slot) {
    Member* m = member(slot);
    if (!m) return;
    unplace(*m);
    *m = Member{};
    freeSlots.push_back(slot);
    --joined;
  }
};

NavigationWorld::NavigationWorld(const Time* clock, LogBook* log) : impl_(std::make_unique<Impl>()) {
  impl_->clock = clock;
  impl_->log = log;
}
NavigationWorld::~NavigationWorld() = default;

std::shared_ptr<NavigationWorld> NavigationWorld::sharedOf(Engine& engine) {
  World& objects = engine.world();
  if (auto found = objects.findService<NavigationWorld>()) return found;
  std::shared_ptr<NavigationWorld> world(new NavigationWorld(&engine.time(), &engine.log()));
  objects.addService(world);  // the engine's world owns it; the frame hook only looks in
  engine.addEndOfFrameHook([weak = std::weak_ptr<NavigationWorld>(world)] {
    if (auto nav = weak.lock()) nav->update(nav->impl_->clock->deltaTime());
  });
  return world;
}

NavigationWorld& NavigationWorld::of(Engine& engine) {
  // The engine's world holds it, so the reference stays good while the engine lives.
  return *sharedOf(engine);
}

void NavigationWorld::setMesh(std::shared_ptr<const NavMesh> mesh) {
  impl_->mesh = std::move(mesh);
  impl_->rebuildCrowd(impl_->capacity);
}

const std::shared_ptr<const NavMesh>& NavigationWorld::mesh() const { return impl_->mesh; }

void NavigationWorld::update(double dt) { impl_->step(dt); }

std::size_t NavigationWorld::agentCount() const { return impl_->joined; }
std::size_t NavigationWorld::placedAgentCount() const { return impl_->placedCount; }
std::size_t NavigationWorld::crowdCapacity() const { return static_cast<std::size_t>(impl_->capacity); }

int NavigationWorld::join(NavMeshAgent& agent) {
  int slot;
  if (!impl_->freeSlots.empty()) {
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    slot = static_cast<int>(impl_->members.size());
    impl_->members.emplace_back();
  }
  Impl::Member& m = impl_->members[static_cast<std::size_t>(slot)];
  m = Impl::Member{};
  m.used = true;
  m.agent = Ref<NavMeshAgent>(&agent);
  ++impl_->joined;
  if (!impl_->crowd && impl_->meshUsable()) impl_->rebuildCrowd(impl_->capacity);  // a crowd lost earlier
  else impl_->place(m, agent, agent.transform().position());
  return slot;
}

void NavigationWorld::leave(int slot) { impl_->release(slot); }

bool NavigationWorld::warp(int slot, const Vec3& position) {
  Impl::Member* m = impl_->member(slot);
  NavMeshAgent* a = m ? m->agent.get() : nullptr;
  if (!a) return false;
  m->moving = false;
  return impl_->place(*m, *a, position);
}

std::optional<Vec3> NavigationWorld::moveTo(int slot, const Vec3& destination) {
  Impl::Member* m = impl_->member(slot);
  NavMeshAgent* a = m ? m->agent.get() : nullptr;
  if (!a) return std::nullopt;
  // Not placed yet (no mesh when it joined, or it stood off it): try where it is now.
  if (m->crowd < 0 && !impl_->place(*m, *a, a->transform().position())) return std::nullopt;
  if (!impl_->request(*m, destination)) return std::nullopt;
  return m->target;
}

void NavigationWorld::hold(int slot) {
  Impl::Member* m = impl_->member(slot);
  if (!m || m->crowd < 0 || !impl_->crowd) return;
  impl_->crowd->resetMoveTarget(m->crowd);
  m->moving = false;
}

bool NavigationWorld::placed(int slot) const {
  const Impl::Member* m = impl_->member(slot);
  return m && impl_->crowdAgent(*m);
}

Vec3 NavigationWorld::velocity(int slot) const {
  const Impl::Member* m = impl_->member(slot);
  const dtCrowdAgent* ag = m ? impl_->crowdAgent(*m) : nullptr;
  return ag ? fromDetour(ag->vel) : Vec3(0.0f);
}

float NavigationWorld::distanceTo(int slot, const Vec3& destination) const {
  const Impl::Member* m = impl_->member(slot);
  const dtCrowdAgent* ag = m ? impl_->crowdAgent(*m) : nullptr;
  if (!ag) return 0.0f;
  if (m->moving) return impl_->remaining(*m, *ag);
  return horizontalDistance(fromDetour(ag->npos), destination);
}

bool NavigationWorld::pathPlanned(int slot) const {
  const Impl::Member* m = impl_->member(slot);
  const dtCrowdAgent* ag = m ? impl_->crowdAgent(*m) : nullptr;
  return ag && m->moving && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

}  // namespace cb
