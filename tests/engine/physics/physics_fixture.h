/*
 * Gives physics tests an engine whose physics world already exists, helpers that build objects
 * with colliders and bodies, and components that move an object or record what it hears. A test
 * builds its scene, advances it with step() or stepAndHear(), then compares recorded lines,
 * positions or velocities. Trigger lines from different listeners go into one shared list, so
 * their order across objects can be checked too. Collisions are kept on the listener that received
 * them instead.
 */
#pragma once
// A headless engine stepped one physics step per frame, and a listener that writes what it
// hears as "Listener: enter Other[Tag]" lines, so tests compare whole sequences.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb::test {

// One list for the whole process, so lines stay until someone clears them. The PhysicsTest
// constructor does so for each test, and stepAndHear() does so before its frame.
inline std::vector<std::string>& heard() {
  static std::vector<std::string> lines;
  return lines;
}

class Listener : public ComponentOf<Listener> {
 public:
  static constexpr const char* kTypeName = "PhysicsTestListener";
  std::function<void(Listener&, Collider&)> whenEntered;
  std::vector<Collision> collisions;
  std::vector<std::string> collidedWith;

  void onTriggerEnter(Collider& other) override {
    // Written before the hook runs, because the hook may destroy either object and the line needs
    // both names.
    note("enter", other);
    if (whenEntered) whenEntered(*this, other);
  }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void onCollisionEnter(const Collision& collision) override {
    collisions.push_back(collision);
    // The name is kept as text, so a test can compare it later without reaching through the stored
    // collision to an object that may be gone.
    collidedWith.push_back(collision.other ? collision.other->gameObject().name() : "?");
  }

 private:
  void note(const char* what, Collider& other) {
    heard().push_back(gameObject().name() + ": " + what + " " + other.gameObject().name() + "[" +
                      other.gameObject().tag() + "]");
  }
};

// Moves its object a fixed amount every physics step, before the physics sees it.
class Mover : public ComponentOf<Mover> {
 public:
  static constexpr const char* kTypeName = "PhysicsTestMover";
  Vec3 perStep{0.0f};
  void fixedUpdate() override { transform().localPosition += perStep; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine(std::make_unique<MemoryPreferenceStore>(), 1234), physics(PhysicsWorld::of(engine)) {
    Log::setEcho(false);
    heard().clear();
  }

  World& world() { return engine.world(); }
  // One frame of exactly one physics step.
  void step(int n = 1) { engine.runFrames(n, Time::kFixedStep); }
  // What was heard during the next frame.
  std::vector<std::string> stepAndHear() {
    heard().clear();
    step();
    return heard();
  }

  GameObject& object(const std::string& name, const Vec3& position, const std::string& tag = "Untagged") {
    GameObject& o = world().createObject(name);
    o.transform().localPosition = position;
    o.setTag(tag);
    return o;
  }
  BoxCollider& box(GameObject& o, const Vec3& size, bool trigger = false) {
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  SphereCollider& sphere(GameObject& o, float radius, bool trigger = false) {
    auto& c = o.addComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  Rigidbody& body(GameObject& o, float mass = 1.0f, bool kinematic = false, bool gravity = true) {
    auto& b = o.addComponent<Rigidbody>();
    b.mass = mass;
    b.isKinematic = kinematic;
    b.useGravity = gravity;
    return b;
  }

  // Must stay declared before physics: members are built in declaration order, and
  // PhysicsWorld::of() needs a finished engine.
  Engine engine;
  PhysicsWorld& physics;
};

}  // namespace cb::test
