/*
 * Owns the objects of one world and drives its components from awake through start and the update
 * passes to destruction. Objects and components live in slots named by index and generation, so an
 * id kept after its target is released resolves to null. New components are woken at once, or at
 * the end of a creation batch, and queued for runStarts, which must reach them before the update
 * passes will call them. Destruction has two stages: destroyNow marks and notifies, then
 * releaseDying unlists and frees, so pointers stay readable in between.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace cb {
namespace {

// The live worlds by id. A world's slot gets a new generation when the world goes, so ids
// of a destroyed world never resolve again, even once its slot holds a newer world.
struct WorldSlot {
  // Null while the slot waits in the free list.
  World* world = nullptr;
  // Starts at 1 because lookups treat generation 0 as an id that names nothing.
  std::uint32_t generation = 1;
};

struct WorldRegistry {
  std::vector<WorldSlot> slots;
  std::vector<std::uint32_t> free;
};

// Built by the first World constructor to run, so it also outlives a World that is itself a static
// object.
WorldRegistry& worlds() {
  static WorldRegistry r;
  return r;
}

// The first world gets slot 0, generation 1. Once it is gone the slot is at generation 2, so the
// next world is {0, 2} and an old {0, 1} no longer matches.
WorldId registerWorld(World& world) {
  WorldRegistry& r = worlds();
  std::uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].world = &world;
  return {index, r.slots[index].generation};
}

void unregisterWorld(WorldId id) {
  WorldRegistry& r = worlds();
  WorldSlot& slot = r.slots[id.index];
  slot.world = nullptr;
  // A counter that wraps round skips 0, the generation reserved for empty ids.
  if (++slot.generation == 0) slot.generation = 1;
  r.free.push_back(id.index);
}

}  // namespace

World* World::find(WorldId id) {
  const WorldRegistry& r = worlds();
  if (id.generation == 0 || id.index >= r.slots.size()) return nullptr;
  const WorldSlot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.world : nullptr;
}

GameObject* resolveObject(ObjectId id) {
  const World* w = World::find(id.world);
  return w ? w->object(id) : nullptr;
}

Component* resolveComponent(ComponentId id) {
  const World* w = World::find(id.world);
  return w ? w->component(id) : nullptr;
}

World::World(Engine& engine, Time& time, Random& random, LogBook& log)
    : engine_(engine), time_(time), random_(random), log_(log), id_(registerWorld(*this)) {}

// Objects go first, while services and the world's id still work, so an onDestroy can use both.
// The id is retired last.
World::~World() {
  clear();
  services_.clear();
  unregisterWorld(id_);
}

// An id of another world is not looked up here; one that names no world (built by hand
// from a slot and generation, as a script does) is taken as this world's.
GameObject* World::object(ObjectId id) const {
  if (id.generation == 0 || id.index >= objects_.size()) return nullptr;
  if (!id.world.empty() && id.world != id_) return nullptr;
  const ObjectSlot& slot = objects_[id.index];
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* World::component(ComponentId id) const {
  if (id.generation == 0 || id.index >= components_.size()) return nullptr;
  if (!id.world.empty() && id.world != id_) return nullptr;
  const ComponentSlot& slot = components_[id.index];
  return slot.generation == id.generation ? slot.component : nullptr;
}

// Shared by createObject, createTemplate and copyTree. A child of a template becomes a template
// even when asTemplate is false, and a child of an inactive parent begins inactive in the
// hierarchy. The returned reference stays good as objects_ grows, because the slot holds the
// object by pointer; a reference to the slot itself does not.
GameObject& World::allocateObject(std::string name, ObjectRef parent, bool asTemplate) {
  std::uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  ObjectId id;
  id.index = index;
  id.generation = slot.generation;
  id.world = id_;
  slot.object = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& obj = *slot.object;
  ++liveObjects_;
  addTagged(obj);
  GameObject* p = object(parent.id());  // a parent of another world is no parent here
  obj.template_ = asTemplate || (p && p->template_);
  if (p) {
    obj.transform_.parent_ = p->id();
    p->transform_.children_.push_back(id);
    obj.activeInHierarchy_ = p->activeInHierarchy_;
  }
  return obj;
}

GameObject& World::createObject(std::string name, ObjectRef parent) { return allocateObject(std::move(name), parent, false); }

GameObject& World::createTemplate(std::string name, ObjectRef parent) {
  return allocateObject(std::move(name), parent, true);
}

// Gives the component its id, lists it for lookups and frame passes, then wakes it now or later.
// Waking reads the component's owner, so that must be set before this call. A component of a
// template still gets a slot, so references to it resolve and can be redirected when the template
// is copied.
void World::registerComponent(GameObject& owner, Component& c) {
  std::uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(components_.size());
    components_.emplace_back();
  }
  ComponentSlot& slot = components_[index];
  slot.component = &c;
  c.id_.index = index;
  c.id_.generation = slot.generation;
  c.id_.world = id_;
  if (owner.template_) return;  // templates are data: no lifecycle until copied
  order_.push_back(&c);
  byKind_[std::type_index(typeid(c))].push_back(&c);
  // Each pass walks only the components that asked for it. The hooks are read once, here, so a
  // later change in what hooks() returns has no effect.
  const unsigned hooks = c.hooks();
  if (hooks & Component::kUpdate) updateOrder_.push_back(&c);
  if (hooks & Component::kLateUpdate) lateOrder_.push_back(&c);
  if (hooks & Component::kFixedUpdate) fixedOrder_.push_back(&c);
  // Tested before the batch: a copy made inside a batch must not join pendingAwake_, since
  // instantiate wakes it.
  if (suppressAwake_ > 0) return;  // a copy in progress wakes its components itself
  if (batchDepth_ > 0) {
    pendingAwake_.push_back(&c);
  } else {
    awakeComponent(c);
  }
}

// Runs once per component, even on an inactive object; only onEnable depends on being active. The
// flag is set before awake() so a nested call cannot wake it twice. The start is queued first, so
// components created during awake() start after this one.
void World::awakeComponent(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  c.awoken_ = true;
  queueStart(c);
  c.awake();
  // Checked after awake(), which may itself destroy or disable the component or deactivate its
  // object.
  if (!c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy()) c.onEnable();
}

// Batches nest, and only the outermost end wakes anything: at depth 2 this just drops to 1. An end
// without a begin does nothing.
void World::endCreationBatch() {
  if (batchDepth_ <= 0) return;
  if (batchDepth_ > 1) {
    --batchDepth_;
    return;
  }
  // Still inside the batch while waking, so components that awakes create join this loop
  // instead of starting a second one over the same list.
  for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
    if (Component* c = pendingAwake_[i]) awakeComponent(*c);
  }
  pendingAwake_.clear();
  batchDepth_ = 0;
}

// Templates, destroyed components and objects being destroyed are excluded even when inactive ones
// are wanted.
bool World::live(const Component& c, bool includeInactive) const {
  if (c.destroyed_ || !c.owner_ || c.owner_->template_ || c.owner_->dying_) return false;
  if (includeInactive) return true;
  return c.enabled_ && c.owner_->activeInHierarchy();
}

// Results come in order of registration, which is the order kept by order_.
std::vector<Component*> World::findComponentsByTypeName(std::string_view typeName, bool includeInactive) const {
  std::vector<Component*> out;
  for (Component* c : order_) {
    if (c && live(*c, includeInactive) && c->type().name == typeName) out.push_back(c);
  }
  return out;
}

// The first match in slot order wins. Freed slots are reused, so that is not always the oldest
// object of the name.
ObjectRef World::findByName(std::string_view name, bool includeInactive) const {
  for (const auto& slot : objects_) {
    const GameObject* o = slot.object.get();
    if (!o || o->template_ || o->dying_) continue;
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (o->name_ == name) return o->ref();
  }
  return {};
}

// Inactive objects are found too. For "HUD/Panel/Button" each top-level HUD is tried in turn with
// "Panel/Button", so a first HUD lacking the panel does not hide a second one that has it.
ObjectRef World::findByPath(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& slot : objects_) {
    const GameObject* o = slot.object.get();
    if (!o || o->template_ || o->dying_ || !o->transform_.parent_.empty()) continue;
    if (o->name_ != rootName) continue;
    if (slash == std::string_view::npos) return o->ref();
    if (ObjectRef found = o->transform_.find(path.substr(slash + 1))) return found;
  }
  return {};
}

// Each tag keeps its slot indices sorted, so tag searches answer in slot order: 7 goes into 2, 5,
// 9 just before the 9.
void World::addTagged(const GameObject& o) {
  auto found = tagged_.find(o.tag_);
  if (found == tagged_.end()) found = tagged_.emplace(o.tag_, std::vector<std::uint32_t>{}).first;
  auto& slots = found->second;
  const std::uint32_t index = o.id_.index;
  slots.insert(std::lower_bound(slots.begin(), slots.end(), index), index);
}

// Looks under the tag the object has now, so a change of tag must call this before tag_ is
// overwritten. An object that is not listed is left alone.
void World::removeTagged(const GameObject& o) {
  const auto found = tagged_.find(o.tag_);
  if (found == tagged_.end()) return;
  auto& slots = found->second;
  const auto at = std::lower_bound(slots.begin(), slots.end(), o.id_.index);
  if (at != slots.end() && *at == o.id_.index) slots.erase(at);
}

ObjectRef World::findWithTag(std::string_view tag) const {
  const auto found = tagged_.find(tag);
  if (found == tagged_.end()) return {};
  for (std::uint32_t index : found->second) {
    // The index is used without a generation check; this holds because releaseObject takes the
    // object off its tag list before the slot can be reused.
    const GameObject* o = objects_[index].object.get();
    if (o && !o->template_ && !o->dying_ && o->activeInHierarchy_) return o->ref();
  }
  return {};
}

std::vector<ObjectRef> World::findAllWithTag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  const auto found = tagged_.find(tag);
  if (found == tagged_.end()) return out;
  for (std::uint32_t index : found->second) {
    const GameObject* o = objects_[index].object.get();
    if (o && !o->template_ && !o->dying_ && o->activeInHierarchy_) out.push_back(o->ref());
  }
  return out;
}

// Includes templates, inactive objects and those being destroyed. The result is a snapshot of
// refs, so callers can destroy objects while walking it.
std::vector<ObjectRef> World::rootObjects() const {
  std::vector<ObjectRef> out;
  for (const auto& slot : objects_) {
    const GameObject* o = slot.object.get();
    if (o && o->transform_.parent_.empty()) out.push_back(o->ref());
  }
  return out;
}

// Copies one object, then its children below the copy, so parents come before children in all
// three lists. The maps pair each source id with its copy for the later redirecting of references.
// Copies are made as ordinary objects, so a template's copy takes part in the game.
ObjectRef World::copyTree(const GameObject& source, ObjectRef parent, std::vector<std::pair<ObjectId, ObjectId>>& objectMap,
                          std::vector<std::pair<ComponentId, ComponentId>>& componentMap,
                          std::vector<Component*>& created) {
  GameObject& copy = allocateObject(source.name_, parent, false);
  copy.setTag(source.tag_);
  copy.activeSelf_ = source.activeSelf_;
  const GameObject* p = parent.get();
  // Worked out directly, because the new object only took over its parent's state. A copy with no
  // parent is active exactly when the source's own switch is on.
  copy.activeInHierarchy_ = source.activeSelf_ && (p ? p->activeInHierarchy_ : true);
  copy.transform_.localPosition = source.transform_.localPosition;
  copy.transform_.localRotation = source.transform_.localRotation;
  copy.transform_.localScale = source.transform_.localScale;
  objectMap.emplace_back(source.id_, copy.id_);
  // Components are copied first and woken later, once the whole tree exists.
  ++suppressAwake_;
  for (std::size_t i = 0; i < source.components_.size(); ++i) {
    const Component& sc = *source.components_[i];
    // Skipped components get no map entry, so references to them keep the old id.
    if (sc.destroyed_) continue;
    auto cloned = sc.clone();
    Component* raw = cloned.get();
    raw->enabled_ = sc.enabled_;
    copy.attach(std::move(cloned));
    componentMap.emplace_back(sc.id_, raw->id_);
    created.push_back(raw);
  }
  --suppressAwake_;
  const std::vector<ObjectId> children = source.transform_.children_;
  for (ObjectId childId : children) {
    if (const GameObject* child = object(childId)) {
      copyTree(*child, copy.ref(), objectMap, componentMap, created);
    }
  }
  return copy.ref();
}

// Objects of another world are none of this one's: not copied, destroyed or marked here.
ObjectRef World::instantiate(ObjectRef tmpl) {
  const GameObject* source = object(tmpl.id());
  if (!source) return {};
  return instantiate(tmpl, source->transform_.position(), source->transform_.rotation());
}

// Works in three passes: copy the tree, redirect references, wake the copies. The copy has no
// parent, so the world position and rotation go straight into its local fields; its scale is the
// template's own local scale.
ObjectRef World::instantiate(ObjectRef tmpl, const Vec3& position, const Quat& rotation) {
  const GameObject* source = object(tmpl.id());
  if (!source) {
    log_.warning("instantiate: the template is missing");
    return {};
  }
  std::vector<std::pair<ObjectId, ObjectId>> objectMap;
  std::vector<std::pair<ComponentId, ComponentId>> componentMap;
  std::vector<Component*> created;
  ObjectRef root = copyTree(*source, {}, objectMap, componentMap, created);
  if (GameObject* r = root.get()) {
    r->transform_.localPosition = position;
    r->transform_.localRotation = rotation;
  }
  RefRemap remap;
  // An id inside the copied tree becomes the id of its copy, and any other id stays. A button that
  // refers to a panel of the same template thus gets its own panel, while a link to an outside
  // object still points there.
  remap.object = [&](ObjectId id) {
    for (const auto& [from, to] : objectMap) {
      if (from == id) return to;
    }
    return id;
  };
  remap.component = [&](ComponentId id) {
    for (const auto& [from, to] : componentMap) {
      if (from == id) return to;
    }
    return id;
  };
  // Every reference is redirected before the first awake, or an awake could reach through an old
  // one and change the template.
  for (Component* c : created) {
    for (const auto& remapper : c->type().remappers) remapper(*c, remap);
  }
  // Copies wake at once, as the caller expects to adjust them right after.
  for (Component* c : created) {
    if (component(c->id_) == c) awakeComponent(*c);
  }
  return root;
}

// Only schedules; the object stays usable until flushDestroys finds it due. A repeated call can
// bring the time forward but not push it back: due at 5, then asked at time 2 with a delay of 1,
// it goes at 3. A negative delay counts as 0.
void World::destroy(ObjectRef ref, double delay) {
  GameObject* o = object(ref.id());
  if (!o) return;
  const double at = time_.time() + std::max(0.0, delay);
  if (o->destroyPending_) {
    o->destroyAt_ = std::min(o->destroyAt_, at);
    return;
  }
  o->destroyPending_ = true;
  o->destroyAt_ = at;
  pendingDestroy_.push_back(o->id_);
}

void World::dontDestroyOnLoad(ObjectRef ref) {
  GameObject* o = object(ref.id());
  if (!o || o->template_) return;
  // Survival is kept by top-level objects: a child leaves its parent for the top of the
  // scene where it stands, so it survives alone and its old tree goes with the scene.
  if (object(o->transform_.parent_)) {
    // Read before the object leaves its parent. setParent keeps position and rotation but not
    // size, so a child scaled 0.5 under a parent scaled 2 must be given 1 to look the same.
    const Vec3 worldScale = o->transform_.lossyScale();
    o->transform_.setParent({}, true);
    o->transform_.localScale = worldScale;
  }
  o->persistent_ = true;
}

// Does not test the flag itself: call it only while inTimerList_ is false, or the component would
// be ticked twice in a pass.
void World::noteTimers(Component& c) {
  c.inTimerList_ = true;
  timerList_.push_back(c.id_);
}

// The queue holds ids, not pointers, so a component released before its turn simply resolves to
// null.
void World::queueStart(Component& c) {
  if (c.inStartQueue_ || c.started_) return;
  c.inStartQueue_ = true;
  startQueue_.push_back(c.id_);
}

void World::runStarts() {
  // By index: components enabled or created during a start get theirs in the same pass.
  // One switched off again before its turn leaves the queue; switching it on re-queues it.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = component(startQueue_[i]);
    if (!c) continue;
    // Cleared before the checks, so a component passed over here can be queued again.
    c->inStartQueue_ = false;
    if (c->started_ || c->destroyed_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    // Set before start(), so enabling the component from inside its own start does not queue a
    // second one.
    c->started_ = true;
    c->start();
  }
  startQueue_.clear();
}

void World::runFixedUpdates() {
  // The count is taken first, so components added during the pass wait for the next one. Walking
  // by index matters because such additions can move the list's storage.
  const std::size_t n = fixedOrder_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = fixedOrder_[i];
    if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) c->fixedUpdate();
  }
}

void World::runUpdates() {
  const std::size_t n = updateOrder_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateOrder_[i];
    if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) c->update();
  }
}

void World::runLateUpdates() {
  const std::size_t n = lateOrder_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = lateOrder_[i];
    if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) c->lateUpdate();
  }
}

void World::runTimers() {
  // The serial limit, the times and the list length are all taken before the first tick, so every
  // component is measured against the same moment and those joining during the pass wait for the
  // next.
  const std::uint64_t serialLimit = timerSerial_;
  const double gameTime = time_.time();
  const double realTime = time_.unscaledTime();
  const std::int64_t frame = time_.frameCount();
  const std::size_t n = timerList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = component(timerList_[i]);
    if (!c || c->destroyed_) continue;
    c->tickTimers(gameTime, realTime, frame, serialLimit);
  }
  // Keep only components that still have something pending. A component is listed once:
  // it joins only while its flag is clear, and the flag clears only here.
  std::erase_if(timerList_, [this](ComponentId id) {
    Component* c = component(id);
    if (!c) return true;
    if (c->hasTimers() && !c->destroyed_) return false;
    c->inTimerList_ = false;
    return true;
  });
}

// Marks and notifies but frees nothing. Setting dying_ first stops a second entry when an
// onDestroy comes back to this object, and destroyPending_ keeps a later destroy() from queueing
// it again.
void World::destroyNow(GameObject& o) {
  if (o.dying_) return;
  o.dying_ = true;
  o.destroyPending_ = true;
  // Children first, then the object: each component hears onDestroy once.
  const std::vector<ObjectId> children = o.transform_.children_;
  for (ObjectId childId : children) {
    if (GameObject* child = object(childId)) destroyNow(*child);
  }
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroyed_) continue;
    // Set before the callbacks, so code they run already sees the component as gone. Its sequences
    // and delayed calls end before onDestroy, and a component that never woke hears nothing.
    c->destroyed_ = true;
    c->stopSequences();
    c->cancelAllInvokes();
    if (c->awoken_) c->onDestroy();
  }
  dying_.push_back(o.id_);
  orderDirty_ = true;
}

void World::releaseDying() {
  // Lists drop the dead while their pointers can still be read, then the memory goes.
  compactOrder();
  std::vector<ObjectId> dying = std::move(dying_);
  // Leaves dying_ empty before any memory goes, so anything added while freeing is kept for the
  // next release.
  dying_.clear();
  for (ObjectId id : dying) {
    if (GameObject* o = object(id)) releaseObject(*o);
  }
}

// Removes every way to reach the object before freeing it: the parent's child list, the component
// ids, the tag list and its own id. The object is moved out of its slot and freed last, so its id
// already resolves to null while its destructor runs.
void World::releaseObject(GameObject& o) {
  if (GameObject* parent = object(o.transform_.parent_)) {
    auto& siblings = parent->transform_.children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), o.id_), siblings.end());
  }
  for (auto& c : o.components_) {
    ComponentSlot& slot = components_[c->id_.index];
    slot.component = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeComponents_.push_back(c->id_.index);
  }
  const std::uint32_t index = o.id_.index;
  removeTagged(o);
  ObjectSlot& slot = objects_[index];
  if (++slot.generation == 0) slot.generation = 1;
  std::unique_ptr<GameObject> gone = std::move(slot.object);
  freeObjects_.push_back(index);
  --liveObjects_;
  gone.reset();
}

// Reads destroyed_ through the listed pointers, so it must run before the components are freed.
// The dirty flag spares the walk when nothing was destroyed.
void World::compactOrder() {
  if (!orderDirty_) return;
  auto dead = [](Component* c) { return c == nullptr || c->destroyed_; };
  for (auto* list : {&order_, &updateOrder_, &lateOrder_, &fixedOrder_, &pendingAwake_}) std::erase_if(*list, dead);
  for (auto& [kind, list] : byKind_) std::erase_if(list, dead);
  orderDirty_ = false;
}

void World::flushDestroys() {
  const double now = time_.time();
  // An onDestroy may destroy more; keep going until nothing due is left.
  bool any = true;
  while (any) {
    any = false;
    std::vector<ObjectId> later;
    std::vector<ObjectId> due;
    for (ObjectId id : pendingDestroy_) {
      GameObject* o = object(id);
      if (!o) continue;
      // The small margin lets a time that rounding left just above now still count as due.
      if (o->destroyAt_ <= now + 1e-9) {
        due.push_back(id);
      } else {
        later.push_back(id);
      }
    }
    // Stored before any callback runs, so destroys requested by an onDestroy land in the new list.
    // With no delay they are due at once and go in the next round; delayed ones stay for a later
    // flush.
    pendingDestroy_ = std::move(later);
    for (ObjectId id : due) {
      if (GameObject* o = object(id); o && !o->dying_) {
        destroyNow(*o);
        any = true;
      }
    }
  }
  releaseDying();
}

// Only the mark on a top-level object counts; everything below it shares its fate. Pending
// destroys are ignored for the objects that go now.
void World::destroyAllExceptPersistent() {
  for (ObjectRef root : rootObjects()) {
    GameObject* o = root.get();
    if (o && !o->persistent_) destroyNow(*o);
  }
  releaseDying();
  // Survivors keep their delayed destroys, so only ids that no longer resolve are dropped.
  std::erase_if(pendingDestroy_, [this](ObjectId id) { return object(id) == nullptr; });
}

// Takes everything, persistent objects and templates included. The queues are emptied last because
// the onDestroy calls above can still add to them.
void World::clear() {
  for (ObjectRef root : rootObjects()) {
    if (GameObject* o = root.get()) destroyNow(*o);
  }
  releaseDying();
  pendingDestroy_.clear();
  startQueue_.clear();
  timerList_.clear();
}

}  // namespace cb
