#pragma once
// A headless engine with real physics: a street (the ground plane at 0), whatever a test
// builds on it, and a walker: a capsule 1.8 tall with a third-person motor and a small
// animator that is "Grounded" on the ground and "Airborne" off it. Input goes through the
// engine's named axes and buttons; frames are the fixed 1/60 s.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_builder.h"
#include "engine/character/third_person_motor.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb::test {

constexpr double kFrame = 1.0 / 60.0;

inline std::shared_ptr<const AnimatorController> walkerController() {
  return AnimatorControllerBuilder()
      .floatParameter("Forward")
      .floatParameter("Turn")
      .boolParameter("Crouch")
      .boolParameter("OnGround", true)
      .floatParameter("Jump")
      .floatParameter("JumpLeg")
      .state("Grounded", 0.8f)
      .loop()
      .state("Airborne", 1.0f)
      .loop()
      .state("Busy", 5.0f)
      .transition("Grounded", "Airborne")
      .whenBool("OnGround", false)
      .transition("Airborne", "Grounded")
      .whenBool("OnGround", true)
      .build();
}

template <class Motor = ThirdPersonCharacter>
class MotorTest : public ::testing::Test {
 protected:
  MotorTest() : engine(std::make_unique<MemoryPreferenceStore>(), 5), physics(PhysicsWorld::of(engine)) {
    Log::setEcho(false);
    engine.addEndOfFrameHook([this] { input().endFrame(); });
    physics.addGroundPlane(0.0f);
  }
  Input& input() { return Input::of(engine); }

  Motor& walker(const Vec3& at) {
    GameObject& o = engine.world().createObject("Walker");
    o.setTag("Player");
    o.transform().setPosition(at);
    auto& capsule = o.addComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    auto& body = o.addComponent<Rigidbody>();
    body.isKinematic = true;
    o.addComponent<Animator>().controller = walkerController();
    Motor& m = o.addComponent<Motor>();
    motor = &m;
    return m;
  }
  GameObject& block(const char* name, const Vec3& center, const Vec3& size) {
    GameObject& o = engine.world().createObject(name);
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>().size = size;
    return o;
  }

  Vec3 feet() const { return motor->transform().position(); }
  Animator& animator() const { return *motor->gameObject().template getComponent<Animator>(); }
  void frames(int n) { engine.runFrames(n, kFrame); }
  void seconds(double s) { engine.runSeconds(s, kFrame); }
  void stick(float h, float v) {
    input().setAxis("Horizontal", h);
    input().setAxis("Vertical", v);
  }
  // A press held for one frame.
  void tapJump() {
    input().setButton("Jump", true);
    frames(1);
    input().setButton("Jump", false);
  }

  Engine engine;
  PhysicsWorld& physics;
  Motor* motor = nullptr;
};

}  // namespace cb::test
