#pragma once
// All objects of the running game: the scene's objects, objects that survive loads, and
// templates (objects outside the scene that are only copied). Removals are queued and
// flushed at the end of the frame, so nothing disappears under a running update.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cb {

class Engine;
class LogBook;
class Random;
class Time;

// A world belongs to one engine: its objects reach their clock, random source, preferences
// and every other service through it (component.engine()).
class World {
 public:
  World(Engine& engine, Time& time, Random& random, LogBook& log);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The live world with this id; null once it is gone (its id is never issued again). The
  // table of ids is shared by every engine on purpose: a reference carries its world's id
  // and resolves against that world only, never against another engine's.
  static World* find(WorldId id);
  Engine& engine() const { return engine_; }
  WorldId id() const { return id_; }

  GameObject& createObject(std::string name, ObjectRef parent = {});
  // An object outside the scene, only ever copied with instantiate.
  GameObject& createTemplate(std::string name, ObjectRef parent = {});

  GameObject* object(ObjectId id) const;
  Component* component(ComponentId id) const;

  // Copies a template (or any object) with its children and components; references inside
  // the copy that point into the original are pointed at the copy. Empty if tmpl is gone.
  ObjectRef instantiate(ObjectRef tmpl, const Vec3& position, const Quat& rotation);
  ObjectRef instantiate(ObjectRef tmpl);

  // Removed at the end of this frame, or once `delay` seconds of game time have passed.
  void destroy(ObjectRef object, double delay = 0.0);
  // Marks the object to survive scene loads. A child is first moved to the top of the
  // scene, keeping where it stands in the world; only it (with its own children) survives.
  void dontDestroyOnLoad(ObjectRef object);

  // Finds skip templates, objects pending removal and (unless asked) inactive objects.
  ObjectRef findByName(std::string_view name, bool includeInactive = false) const;
  ObjectRef findByPath(std::string_view path) const;  // "Root/Child", inactive objects included
  ObjectRef findWithTag(std::string_view tag) const;
  std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;

  // In creation order. A final kind is looked up in its own list, so asking for the few
  // components of one kind costs nothing for the many of other kinds.
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (Component* c : candidates<T>()) {
      if (!c || !live(*c, includeInactive)) continue;
      if (auto* t = componentAs<T>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : candidates<T>()) {
      if (!c || !live(*c, includeInactive)) continue;
      if (auto* t = componentAs<T>(c)) out.push_back(t);
    }
    return out;
  }
  std::vector<Component*> findComponentsByTypeName(std::string_view typeName, bool includeInactive = false) const;

  std::vector<ObjectRef> rootObjects() const;
  std::size_t objectCount() const { return liveObjects_; }

  // Creation batches: awake of every component added inside one runs when the outermost
  // batch closes, in creation order, so a whole scene is created before anything starts.
  void beginCreationBatch() { ++batchDepth_; }
  void endCreationBatch();

  // Frame phases, called by the engine in this order.
  void runStarts();
  void runFixedUpdates();
  void runUpdates();
  void runTimers();
  void runLateUpdates();
  void flushDestroys();
  // Scene unload: every object not marked to survive goes now, templates included.
  void destroyAllExceptPersistent();
  void clear();

  // Services that belong to this world (its physics, its navigation): made on first use by
  // their module, gone with the world, after its objects.
  template <class T>
  std::shared_ptr<T> findService() const {
    for (const auto& [key, service] : services_) {
      if (key == std::type_index(typeid(T))) return std::static_pointer_cast<T>(service);
    }
    return nullptr;
  }
  template <class T>
  void addService(std::shared_ptr<T> service) {
    services_.emplace_back(std::type_index(typeid(T)), std::move(service));
  }

  Time& time() const { return time_; }
  Random& random() const { return random_; }
  // The engine's own log book.
  LogBook& log() const { return log_; }
  std::uint64_t nextTimerSerial() { return ++timerSerial_; }
  void noteTimers(Component& c);

 private:
  friend class GameObject;
  friend class Component;
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    std::uint32_t generation = 1;
  };

  // Every live, in-scene component that may be a T: those of its exact kind when it is final.
  template <class T>
  const std::vector<Component*>& candidates() const {
    if constexpr (std::is_final_v<T>) {
      static const std::vector<Component*> none;
      const auto found = byKind_.find(std::type_index(typeid(T)));
      return found == byKind_.end() ? none : found->second;
    } else {
      return order_;
    }
  }
  // The object's slot joins or leaves the list of its current tag.
  void addTagged(const GameObject& object);
  void removeTagged(const GameObject& object);

  GameObject& allocateObject(std::string name, ObjectRef parent, bool asTemplate);
  void registerComponent(GameObject& owner, Component& c);
  void awakeComponent(Component& c);
  // Puts an awoken, never-started component in line to start at the next start pass.
  void queueStart(Component& c);
  bool live(const Component& c, bool includeInactive) const;
  void destroyNow(GameObject& object);
  void releaseObject(GameObject& object);
  void releaseDying();
  ObjectRef copyTree(const GameObject& source, ObjectRef parent, std::vector<std::pair<ObjectId, ObjectId>>& objectMap,
                     std::vector<std::pair<ComponentId, ComponentId>>& componentMap, std::vector<Component*>& created);
  void compactOrder();

  Engine& engine_;
  Time& time_;
  Random& random_;
  LogBook& log_;
  WorldId id_;
  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<std::uint32_t> freeComponents_;
  std::vector<Component*> order_;          // creation order of live, in-scene components
  std::unordered_map<std::type_index, std::vector<Component*>> byKind_;  // order_ split by dynamic type
  // Object slots by tag, ascending, templates and objects pending removal included: a
  // lookup filters them as a walk of every slot would, and answers in the same order.
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> tagged_;
  std::vector<Component*> updateOrder_;    // the same, only those with a frame update
  std::vector<Component*> lateOrder_;
  std::vector<Component*> fixedOrder_;
  std::vector<Component*> pendingAwake_;
  std::vector<ComponentId> startQueue_;  // each component at most once (its flag says)
  std::vector<ComponentId> timerList_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<ObjectId> dying_;  // destroyed this flush, freed at its end
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
  std::size_t liveObjects_ = 0;
  int batchDepth_ = 0;
  int suppressAwake_ = 0;
  bool orderDirty_ = false;
  std::uint64_t timerSerial_ = 0;
};

}  // namespace cb
