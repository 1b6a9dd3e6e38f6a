#pragma once
// A played level with its hero rigged to fight: input edges end with each frame, as in
// the game, and the hero's motor, animator and striking colliders are at hand.
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/ui/internal/ui_touches.h"
#include "game/combat/hero_motor.h"
#include "game/gameplay/game_system.h"
#include "tests/game/game_fixture.h"

namespace cb::test {

class HeroTest : public GameTest {
 protected:
  HeroTest() { engine.addEndOfFrameHook([this] { input().endFrame(); }); }

  // Level 2 has no story: its HUD and controls show as soon as the story step ends.
  void play(int levelNo = 2) {
    playLevel(levelNo);
    hud = world().findComponent<GameSystem>();
    ASSERT_NE(hud, nullptr);
    hero = hud->Player.get();
    ASSERT_NE(hero, nullptr);
    motor = hero->getComponent<HeroMotor>();
    anim = hero->getComponent<Animator>();
    ASSERT_NE(motor, nullptr);
    ASSERT_NE(anim, nullptr);
    // Settled on the street, and the HUD with its controls up once the story step is over.
    for (int f = 0; f < 600; ++f) {
      frames(1);
      const GameObject* screen = find("VUICanvas/GameScreen");
      if (f >= 10 && screen && screen->activeInHierarchy()) break;
    }
  }

  // Effect templates of the test's own on the hero's landing and the special attack, so
  // their copies can be counted by name.
  void markEffects() {
    motor->cracks = world().createTemplate("TestCracks").ref();
    motor->JumpEffect = world().createTemplate("TestDust").ref();
    hud->Effect = world().createTemplate("TestBurst").ref();
  }
  static bool colliderOn(ObjectRef limb) {
    const GameObject* o = limb.get();
    const Collider* c = o ? o->getComponent<Collider>() : nullptr;
    return c && c->enabled();
  }
  bool impactOpen() const { return motor->m_collider.get() && motor->m_collider->activeSelf(); }
  void tapButton(const char* name) {
    input().setButton(name, true);
    frames(1);
    input().setButton(name, false);
  }
  int copiesNamed(const std::string& name) {
    int n = 0;
    for (ObjectRef r : world().rootObjects()) {
      if (r.get() && !r->isTemplate() && r->name() == name) ++n;
    }
    return n;
  }

  GameSystem* hud = nullptr;
  GameObject* hero = nullptr;
  HeroMotor* motor = nullptr;
  Animator* anim = nullptr;
};

}  // namespace cb::test
