/*
 * Feeds one engine's running state into a single 64-bit XXH3 stream, so that two runs can be
 * compared by one number. hashWorld puts in the clock, the random state and the scene, then walks
 * each root depth first through addTree and addComponent, and ends with the registered statics.
 * The stream has no separators of its own, so lengths, counts and kind tags go in ahead of the
 * data they describe. The order of the add calls is part of the result: changing it changes the
 * hashes.
 */
#include "engine/determinism/world_hash.h"

#include <xxhash.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/animation/animator.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_registry.h"
#include "engine/core/world.h"

namespace cb {
namespace {

// XXH3's 64-bit stream: the same bytes give the same value on every platform.
class Hasher {
 public:
  Hasher() : state_(XXH3_createState(), &XXH3_freeState) {
    if (!state_) throw std::bad_alloc();
    // Must come before the first update. It starts the unseeded variant, so the result depends on
    // the bytes alone.
    XXH3_64bits_reset(state_.get());
  }
  std::uint64_t digest() const { return XXH3_64bits_digest(state_.get()); }

  void bytes(const void* data, std::size_t size) { XXH3_64bits_update(state_.get(), data, size); }
  template <class T>
    requires std::is_arithmetic_v<T>
  void add(T v) {
    // Values go in little-endian whatever the machine, so hashes compare across platforms.
    unsigned char raw[sizeof(T)];
    // The raw bits are hashed, not the numeric value: 0.0f and -0.0f compare equal but hash
    // differently.
    std::memcpy(raw, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    }
    bytes(raw, sizeof(T));
  }
  void add(std::string_view s) {
    // Without the length, "ab" then "c" would feed the same bytes as "a" then "bc".
    add(static_cast<std::uint64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(const Quat& q) {
    add(q.w);
    add(q.x);
    add(q.y);
    add(q.z);
  }
  // Slot and generation, not the world: two runs' worlds have different ids.
  void add(const SlotId& id) {
    add(id.index);
    add(id.generation);
  }

  void add(const Value& value) {
    // The kind goes first, so an empty value still leaves one byte in the stream. Reordering the
    // variant's alternatives changes the hashes.
    add(static_cast<std::uint8_t>(value.v.index()));
    std::visit(
        [this](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
          } else if constexpr (std::is_same_v<V, ValueList>) {
            // The count keeps nesting apart: without it [[1], 2] and [[1, 2]] would feed the same
            // bytes.
            add(static_cast<std::uint64_t>(v.size()));
            for (const Value& e : v) add(e);
          } else if constexpr (std::is_same_v<V, std::string>) {
            add(std::string_view(v));
          } else {
            add(v);
          }
        },
        value.v);
  }

 private:
  std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state_;
};

void addAnimator(Hasher& h, const Animator& a, std::size_t& fields) {
  if (!a.controller) return;
  for (const AnimatorParameter& p : a.controller->parameters) {
    h.add(std::string_view(p.name));
    switch (p.type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: h.add(a.GetBool(p.name)); break;
      case AnimatorParameterType::Float: h.add(a.GetFloat(p.name)); break;
      case AnimatorParameterType::Int: h.add(a.GetInteger(p.name)); break;
    }
    ++fields;
  }
}

void addComponent(Hasher& h, const Component& c, std::size_t& fields) {
  const ComponentType& type = c.type();
  h.add(std::string_view(type.name));
  h.add(c.enabled());
  for (const auto& [name, get] : type.fields) {
    h.add(std::string_view(name));
    h.add(get(c));
    ++fields;
  }
  // Parameters are read through the animator's controller, on top of its registered fields; an
  // animator without a controller adds nothing here.
  if (const auto* a = dynamic_cast<const Animator*>(&c)) addAnimator(h, *a, fields);
}

void addTree(Hasher& h, const World& world, const GameObject& o, std::size_t& objects, std::size_t& fields) {
  ++objects;
  h.add(std::string_view(o.name()));
  h.add(std::string_view(o.tag()));
  h.add(o.activeSelf());
  h.add(o.isTemplate());
  h.add(o.isDestroyPending());
  const Transform& t = o.transform();
  h.add(t.localPosition);
  h.add(t.localRotation);
  h.add(t.localScale);
  h.add(static_cast<std::uint64_t>(o.components().size()));
  for (const auto& c : o.components()) addComponent(h, *c, fields);
  // The count fixes the shape of the tree: without it, A holding B and C would feed the same bytes
  // as A holding B, which holds C. Ids that no longer resolve are still counted, though they add
  // no subtree.
  h.add(static_cast<std::uint64_t>(t.children().size()));
  for (ObjectId child : t.children()) {
    if (const GameObject* k = world.object(child)) addTree(h, world, *k, objects, fields);
  }
}

}  // namespace

WorldHash hashWorld(Engine& engine) {
  Hasher h;
  WorldHash out;
  const Time& time = engine.time();
  h.add(time.frameCount());
  h.add(time.time());
  h.add(time.timeScale());
  h.add(engine.random().state());
  h.add(std::string_view(engine.scenes().activeScene()));
  const World& world = engine.world();
  for (ObjectRef root : world.rootObjects()) {
    if (const GameObject* o = root.get()) addTree(h, world, *o, out.objects, out.fields);
  }
  for (const std::string& name : StaticRegistry::names()) {
    // The name goes in and is counted even when this world gives no value for it.
    h.add(std::string_view(name));
    if (auto v = StaticRegistry::get(engine.world(), name)) h.add(*v);
    ++out.fields;
  }
  out.value = h.digest();
  return out;
}

std::vector<ObjectHash> hashTopObjects(const World& world) {
  std::vector<ObjectHash> out;
  for (ObjectRef root : world.rootObjects()) {
    const GameObject* o = root.get();
    if (!o) continue;
    // A fresh hasher for each root keeps a change in one tree out of the others' values. Clock,
    // random state and statics are not included, so two runs can agree here and still differ in
    // hashWorld.
    Hasher h;
    std::size_t objects = 0;
    std::size_t fields = 0;
    addTree(h, world, *o, objects, fields);
    out.push_back({o->name(), h.digest()});
  }
  return out;
}

std::string hashText(std::uint64_t value) {
  // Sixteen digits and the terminator; 255 gives 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return buf;
}

}  // namespace cb
