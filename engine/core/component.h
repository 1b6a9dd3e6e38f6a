#pragma once
// Component: the unit of game behaviour. Lifecycle, in order: awake (created), onEnable,
// start (once, before the first update, while enabled and active), update, lateUpdate,
// fixedUpdate (each 0.02 s of game time), onDestroy. Components also own their timed
// sequences and delayed calls, which end with them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace cb {

class AdvertisingService;
class Collider;
class Engine;
class LogBook;
class GameObject;
class Transform;
class World;

// What a physics contact tells the two objects that touched.
struct Collision {
  Ref<Collider> other;  // the other object's collider; empty once it is gone
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float impulse = 0.0f;
};

class Component {
 public:
  Component() = default;
  Component(const Component&) {}  // a copy starts with no identity, sequences or calls
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Physics events, delivered inside the physics step to every enabled component of the
  // objects involved. A trigger's `other` is valid for the call only; keep a Ref<> to hold on
  // to it.
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  virtual void onTriggerStay(Collider& other) { (void)other; }
  virtual void onTriggerExit(Collider& other) { (void)other; }
  virtual void onCollisionEnter(const Collision& collision) { (void)collision; }

  virtual const ComponentType& type() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;

  // Which per-frame hooks and physics events the class overrides, so frames and contacts
  // only visit components that care.
  // kTriggerStay is set beside kTriggerEvents when onTriggerStay itself is overridden: a
  // stay comes every step for every overlap, and most trigger handlers only want the enter.
  enum Hooks : unsigned {
    kUpdate = 1,
    kLateUpdate = 2,
    kFixedUpdate = 4,
    kTriggerEvents = 8,
    kCollisionEvents = 16,
    kTriggerStay = 32
  };
  virtual unsigned hooks() const {
    return kUpdate | kLateUpdate | kFixedUpdate | kTriggerEvents | kCollisionEvents | kTriggerStay;
  }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  ObjectRef object() const;
  ComponentId id() const { return id_; }

  // The object's world and the engine it belongs to: the way to every service (clock,
  // random source, preferences, input, audio, physics, ...), never another engine's.
  World& world() const;
  Engine& engine() const;
  Time& time() const;
  Random& random() const;
  // The engine's log book: a line written here is kept in this engine's book only.
  LogBook& log() const;
  // Two services game code names often, by the names it knows them by. Templates, so only
  // code that includes their modules (which sit above this one) ever asks for them.
  template <class E = Engine>
  auto& prefs() const {
    return static_cast<E&>(engine()).prefs();
  }
  template <class A = AdvertisingService>
  A& advertising() const {
    return A::of(engine());
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Timed sequences.
  void startSequence(Sequence sequence);
  void stopSequences();
  std::size_t runningSequences() const;

  // Delayed calls by name. The two-argument form calls the operation registered under that
  // name for this component's type; the three-argument form calls the given function.
  void invoke(std::string name, double delay);
  void invoke(std::string name, double delay, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  void cancelAllInvokes();
  bool isInvoking(std::string_view name) const;

  // Calls a registered operation by name; false (with a reason) when unknown or args don't fit.
  bool callOperation(std::string_view name, const ValueList& args, std::string& error);

 private:
  friend class World;
  friend class GameObject;

  struct DelayedCall {
    std::string name;
    double dueAt;
    std::uint64_t serial;
    std::function<void()> fn;
    bool done = false;
  };

  bool hasTimers() const { return !sequences_.empty() || !calls_.empty(); }
  void tickTimers(double gameTime, double realTime, std::int64_t frame, std::uint64_t serialLimit);
  void destroySequences();
  void noteTimers();

  GameObject* owner_ = nullptr;
  ComponentId id_{};
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool inStartQueue_ = false;
  bool inTimerList_ = false;
  bool destroyed_ = false;
  std::vector<Sequence::Handle> sequences_;
  std::vector<DelayedCall> calls_;
};

// The component as a T, or null. A lookup runs for every fighter each frame: a final type
// is a T exactly when its dynamic type is T, which is cheaper to ask than a cast.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
Ref<T>::Ref(T* component) : id_(component ? component->id() : ComponentId{}) {}

template <class T>
T* Ref<T>::get() const {
  Component* c = resolveComponent(id_);
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    return c && c->type().template isA<T>() ? static_cast<T*>(c) : nullptr;
  }
}

// ---- conversions between fields and values --------------------------------------------

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

Value componentObjectValue(const Component* c);

template <class M>
Value toValue(const M& m) {
  if constexpr (std::is_same_v<M, bool>) {
    return Value(m);
  } else if constexpr (std::is_enum_v<M>) {
    return Value(static_cast<std::int64_t>(m));
  } else if constexpr (std::is_integral_v<M>) {
    return Value(static_cast<std::int64_t>(m));
  } else if constexpr (std::is_floating_point_v<M>) {
    return Value(static_cast<double>(m));
  } else if constexpr (std::is_same_v<M, std::string>) {
    return Value(m);
  } else if constexpr (std::is_same_v<M, ObjectRef>) {
    return Value(m.id());
  } else if constexpr (IsRef<M>::value) {
    return componentObjectValue(m.get());
  } else if constexpr (IsVector<M>::value) {
    ValueList list;
    list.reserve(m.size());
    for (const auto& e : m) list.push_back(toValue(e));
    return Value(std::move(list));
  } else if constexpr (requires { m.has_value(); *m; }) {
    return m.has_value() ? toValue(*m) : Value();
  } else {
    static_assert(sizeof(M) == 0, "field type has no value conversion; register a getter");
  }
}

template <class A>
std::optional<A> fromValue(const Value& v) {
  if constexpr (std::is_same_v<A, bool>) {
    return v.asBool();
  } else if constexpr (std::is_integral_v<A>) {
    // A number the argument cannot hold does not fit, like a wrong type: no cast out of range.
    if (auto* i = std::get_if<std::int64_t>(&v.v)) {
      if (!std::in_range<A>(*i)) return std::nullopt;
      return static_cast<A>(*i);
    }
    auto n = v.asNumber();
    if (!n || !std::isfinite(*n)) return std::nullopt;
    const double whole = std::trunc(*n);
    // Bounds as doubles: min is a power of two (exact); max + 1 is too, max itself may round up.
    if (whole < static_cast<double>(std::numeric_limits<A>::min()) ||
        whole >= static_cast<double>(std::numeric_limits<A>::max()) + 1.0) {
      return std::nullopt;
    }
    return static_cast<A>(whole);
  } else if constexpr (std::is_floating_point_v<A>) {
    auto n = v.asNumber();
    if (!n || !std::isfinite(*n) || std::fabs(*n) > static_cast<double>(std::numeric_limits<A>::max())) {
      return std::nullopt;
    }
    return static_cast<A>(*n);
  } else if constexpr (std::is_same_v<A, std::string>) {
    return v.asString();
  } else {
    static_assert(sizeof(A) == 0, "operation argument type not supported by the registry");
  }
}

template <class M>
void remapMember(M& m, const RefRemap& r) {
  if constexpr (std::is_same_v<M, ObjectRef>) {
    m = ObjectRef(r.object(m.id()));
  } else if constexpr (IsRef<M>::value) {
    m = M(r.component(m.id()));
  } else if constexpr (IsVector<M>::value) {
    for (auto& e : m) remapMember(e, r);
  }
}

template <class M>
constexpr bool holdsRefs() {
  if constexpr (std::is_same_v<M, ObjectRef> || IsRef<M>::value) {
    return true;
  } else if constexpr (IsVector<M>::value) {
    return holdsRefs<typename M::value_type>();
  } else {
    return false;
  }
}

// Describes a component class to the registry: describe(TypeBuilder<T>&) in each class.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class... A>
  TypeBuilder& op(std::string name, void (T::*fn)(A...)) {
    type_.operations[std::move(name)] = [fn](Component& c, const ValueList& args, std::string& error) {
      if (args.size() != sizeof...(A)) {
        error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
        return false;
      }
      return callWith(static_cast<T&>(c), fn, args, error, std::index_sequence_for<A...>{});
    };
    return *this;
  }

  // A field read by name. Reference fields (and lists of them) are also remapped when the
  // object is copied from a template, so a copy points at its own parts.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    type_.fields[std::move(name)] = [member](const Component& c) { return toValue(static_cast<const T&>(c).*member); };
    if constexpr (holdsRefs<M>()) {
      type_.remappers.push_back([member](Component& c, const RefRemap& r) { remapMember(static_cast<T&>(c).*member, r); });
    }
    return *this;
  }

  // A static member read by name as if it were a field.
  template <class M>
  TypeBuilder& staticField(std::string name, M* member) {
    type_.fields[std::move(name)] = [member](const Component&) { return toValue(*member); };
    return *this;
  }

  template <class F>
  TypeBuilder& getter(std::string name, F fn) {
    type_.fields[std::move(name)] = [fn](const Component& c) { return Value(fn(static_cast<const T&>(c))); };
    return *this;
  }

 private:
  template <class... A, std::size_t... I>
  static bool callWith(T& self, void (T::*fn)(A...), const ValueList& args, std::string& error,
                       std::index_sequence<I...>) {
    std::tuple<std::optional<std::decay_t<A>>...> converted{fromValue<std::decay_t<A>>(args[I])...};
    bool ok = true;
    ((std::get<I>(converted).has_value() ? void() : (ok = false, error = "argument " + std::to_string(I) + " has the wrong type", void())), ...);
    if (!ok) return false;
    (self.*fn)(*std::get<I>(converted)...);
    return true;
  }

  ComponentType& type_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::describe(b); };

// Base for every concrete component: gives it a registered type named T::kTypeName and a copy.
// A family of components with a common base of their own (colliders) names that base; the
// base may add the fields every member shares with a static describeShared(TypeBuilder<T>&).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  static const ComponentType& staticType() {
    static const ComponentType& type = build();
    return type;
  }
  const ComponentType& type() const override { return staticType(); }
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  unsigned hooks() const override {
    // A hook not overridden still names Component's own member.
    unsigned h = 0;
    if (!std::is_same_v<decltype(&Derived::update), void (Component::*)()>) h |= Component::kUpdate;
    if (!std::is_same_v<decltype(&Derived::lateUpdate), void (Component::*)()>) h |= Component::kLateUpdate;
    if (!std::is_same_v<decltype(&Derived::fixedUpdate), void (Component::*)()>) h |= Component::kFixedUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    if (!std::is_same_v<decltype(&Derived::onTriggerEnter), TriggerHook> ||
        !std::is_same_v<decltype(&Derived::onTriggerStay), TriggerHook> ||
        !std::is_same_v<decltype(&Derived::onTriggerExit), TriggerHook>) {
      h |= Component::kTriggerEvents;
    }
    if (!std::is_same_v<decltype(&Derived::onTriggerStay), TriggerHook>) h |= Component::kTriggerStay;
    if (!std::is_same_v<decltype(&Derived::onCollisionEnter), void (Component::*)(const Collision&)>) {
      h |= Component::kCollisionEvents;
    }
    return h;
  }

 private:
  static const ComponentType& build() {
    static ComponentType type;
    type.name = Derived::kTypeName;
    type.kinds.push_back(kindTag<Derived>());
    if constexpr (!std::is_same_v<Base, Component>) type.kinds.push_back(kindTag<Base>());
    TypeBuilder<Derived> builder(type);
    if constexpr (requires { Base::describeShared(builder); }) Base::describeShared(builder);
    if constexpr (Describable<Derived>) Derived::describe(builder);
    TypeRegistry::add(type);
    return type;
  }
};

}  // namespace cb
