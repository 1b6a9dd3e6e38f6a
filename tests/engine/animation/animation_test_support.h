/*
 * Records which operations an animator calls, and in what order, so that tests can compare whole
 * sequences. The animator reaches the probe's methods through the names registered in `describe`,
 * and each method passes one word to `record`. `makeFighter` puts a probe and an animator on one
 * new object and returns plain pointers to them, which are usable only while the world keeps that
 * object.
 */
#pragma once
// A component that answers the operations animation events name, and records each call.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_builder.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {

class EventProbe : public ComponentOf<EventProbe> {
 public:
  static constexpr const char* kTypeName = "AnimationEventProbe";
  std::vector<std::string> calls;
  // Not owned: the vector pointed to has to live longer than the probe.
  std::vector<std::string>* outlives = nullptr;  // a second record, for probes that get destroyed

  void L_Arm_collider_enable() { record("enable"); }
  void L_Arm_collider_disable() { record("disable"); }
  void tick() { record("tick"); }
  void tock() { record("tock"); }
  void say(std::string word) { record(std::move(word)); }
  void hide() {
    record("hide");
    gameObject().setActive(false);
  }
  void vanish() {
    record("vanish");
    gameObject().world().destroy(object());
  }
  // The copy comes before the move; in the other order `outlives` would receive a moved-from
  // string.
  void record(std::string what) {
    if (outlives) outlives->push_back(what);
    calls.push_back(std::move(what));
  }

  static void describe(TypeBuilder<EventProbe>& t) {
    t.op("L_Arm_collider_enable", &EventProbe::L_Arm_collider_enable)
        .op("L_Arm_collider_disable", &EventProbe::L_Arm_collider_disable)
        .op("tick", &EventProbe::tick)
        .op("tock", &EventProbe::tock)
        .op("say", &EventProbe::say)
        .op("hide", &EventProbe::hide)
        .op("vanish", &EventProbe::vanish);
  }
};

// A fighter: an object with an event probe first and an animator playing `controller`.
struct Fighter {
  GameObject* object;
  EventProbe* probe;
  Animator* animator;
};

// The probe goes on before the animator, so a probe that a test adds later comes after this one.
inline Fighter makeFighter(World& world, std::shared_ptr<const AnimatorController> controller,
                           std::string name = "Fighter") {
  GameObject& o = world.createObject(std::move(name));
  auto& probe = o.addComponent<EventProbe>();
  auto& animator = o.addComponent<Animator>();
  animator.controller = std::move(controller);
  return {&o, &probe, &animator};
}

}  // namespace cb::test
