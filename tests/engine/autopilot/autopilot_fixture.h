/*
 * Builds a fresh engine for each test and records the input that its components see in each frame.
 * Tests place enemies, change the cover or the motor through the kept pointers, step with frames()
 * and then read the probe. The hero's motor only holds a camera reference, so nothing here walks
 * the hero.
 */
#pragma once
// A small street: a hero, enemies and a special button's cover, with components that hold
// their state in registered fields the way the game's do, and a probe that sees what the
// frame's input says.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/widget_state.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb::test {

class StreetHealth : public ComponentOf<StreetHealth> {
 public:
  static constexpr const char* kTypeName = "StreetHealth";
  float power = 100.0f;
  // Either field can rule an enemy out: the view tests drop one with isDead set and one with power
  // at 0, but keep one at 0.5.
  bool isDead = false;
  static void describe(TypeBuilder<StreetHealth>& t) {
    t.field("power", &StreetHealth::power).field("isDead", &StreetHealth::isDead);
  }
};

class StreetMotor : public ComponentOf<StreetMotor> {
 public:
  static constexpr const char* kTypeName = "StreetMotor";
  ObjectRef cameraTransform;
  static void describe(TypeBuilder<StreetMotor>& t) { t.field("cameraTransform", &StreetMotor::cameraTransform); }
};

class StreetCover : public ComponentOf<StreetCover>, public WidgetState {
 public:
  static constexpr const char* kTypeName = "StreetCover";
  // Matters only while the cover is active: shown at 0.6 the special is not charged, shown at 0 it
  // is, and hidden at 1.0 it is too.
  float fill = 1.0f;
  std::optional<float> widgetFill() const override { return fill; }
};

// What the components of a frame read from Input, frame by frame.
class InputProbe : public ComponentOf<InputProbe> {
 public:
  static constexpr const char* kTypeName = "InputProbe";
  struct Seen {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    bool punch = false;
    bool kick = false;
    bool special = false;
    bool jump = false;
  };
  std::vector<Seen> frames;
  void update() override {
    const Input& in = Input::of(engine());
    frames.push_back({in.getAxis("Horizontal"), in.getAxis("Vertical"), in.getButtonDown("Punch"),
                      in.getButtonDown("Kick"), in.getButtonDown("Special"), in.getButtonDown("Jump")});
  }
};

class StreetTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  StreetTest() : engine(std::make_unique<MemoryPreferenceStore>(), 7) {
    Log::setEcho(false);
    // Closes the input's frame after each engine frame, so a press reads as newly down once and is
    // not recorded again by the next update.
    engine.addEndOfFrameHook([this] { input().endFrame(); });
    hero = &engine.world().createObject("Hero");
    hero->setTag("Player");
    hero->addComponent<StreetHealth>();
    motor = &hero->addComponent<StreetMotor>();
    GameObject& hud = engine.world().createObject("HUD");
    cover = &engine.world().createObject("LoadingCover", hud.ref());
    cover->addComponent<StreetCover>();
    cover->setActive(false);
    probe = &engine.world().createObject("Probe").addComponent<InputProbe>();
  }
  Input& input() { return Input::of(engine); }

  GameObject& enemy(Vec3 at) {
    GameObject& e = engine.world().createObject("Thug");
    e.setTag("Enemy");
    e.addComponent<StreetHealth>();
    e.transform().setPosition(at);
    return e;
  }
  void frames(int n) { engine.runFrames(n, kFrame); }

  Engine engine;
  // The world holds these objects, so a pointer must not be used after its object is destroyed.
  GameObject* hero = nullptr;
  StreetMotor* motor = nullptr;
  GameObject* cover = nullptr;
  InputProbe* probe = nullptr;
};

}  // namespace cb::test
