// What the game sounds like, read through the engine's audio routing (what plays when):
// every button of every screen clicks, the fight's own controls do not (their swings are
// their sound), and every blow, fall, win and loss of a level has its sound over the
// level's music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "game/combat/hero_motor.h"
#include "game/combat/weapon_damage.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/gameplay/game_system.h"
#include "game/saved_state/game_state.h"
#include "game/saved_state/pref_keys.h"
#include "game/services/ad_card_presenter.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

// Sounds are recognised by the clip name on a playing source, so nothing needs to be heard.
// Because a clip goes on playing for a while, tests either reload the scene or call hush() before
// the action they judge.
class GameSounds : public GameTest {
 protected:
  // The level number is set before the load so that the gameplay scene builds level 2. The other
  // scenes get it too, which keeps one helper for all.
  void load(const char* scene) {
    gameState(engine).Level_No = 2;
    engine.scenes().loadNow(scene);
    frames(2);
  }
  bool playing(const std::string& clip) {
    for (const AudioSource* s : world().findComponents<AudioSource>(true)) {
      if (s->clip == clip && s->isPlaying()) return true;
    }
    return false;
  }
  bool clicking() { return playing("click"); }
  // Every sound of the level stopped, so only what comes next is heard.
  void hush() {
    for (AudioSource* s : world().findComponents<AudioSource>(true)) {
      // Looping sources are left alone, so the music plays on while leftover clicks and blows are
      // cut off.
      if (!s->loop) s->Stop();
    }
  }
  // The slashes on both sides make this match what lies below the TouchControls object, not the
  // object itself.
  static bool fightControl(const std::string& path) { return path.find("/TouchControls/") != std::string::npos; }
};

TEST_F(GameSounds, EveryButtonClicksAndTheFightControlsDoNot) {
  for (const char* scene : {"SplashScene", "ConsentScene", "MenuScene", "Gameplay"}) {
    SCOPED_TRACE(scene);
    load(scene);
    std::vector<std::string> paths;
    // Paths are kept instead of pointers, because the reload before each press replaces the
    // objects.
    for (const Button* b : world().findComponents<Button>(true)) paths.push_back(b->gameObject().path());
    ASSERT_FALSE(paths.empty());
    int pressed = 0;
    for (const std::string& path : paths) {
      // A press may open a panel, pause the level or ask for another scene, so every button gets a
      // newly loaded scene. That also keeps the click of the previous button out of the check.
      load(scene);
      GameObject* button = world().findByPath(path).get();
      ASSERT_NE(button, nullptr) << path;
      // The button and all its ancestors are switched on, so that buttons on closed panels can be
      // pressed too.
      for (GameObject* o = button; o; o = o->transform().parent().get()) o->setActive(true);
      Button& b = *button->getComponent<Button>();
      // Locked buttons, such as those of later levels, are opened by force, as their sound is to
      // be checked as well.
      b.interactable = true;
      std::string error;
      if (!b.press(error)) continue;  // an action that cannot run here (a store without coins)
      ++pressed;
      // The equality works both ways: a silent menu button fails, and so does a fight control that
      // clicks.
      EXPECT_EQ(clicking(), !fightControl(path)) << path;
    }
    // Skipped presses must stay the minority, or the test could pass having checked next to
    // nothing. With 41 buttons, at least 21 have to run.
    EXPECT_GT(pressed, static_cast<int>(paths.size()) / 2);
  }
}

// Buttons made once the screen is up (the advert card's, a copied template's, one a script
// adds) click as those built with it do; a fight control made later stays silent.
TEST_F(GameSounds, ButtonsMadeAfterTheSceneIsBuiltClickToo) {
  showWaitingAdvertCards(engine);
  auto press = [](GameObject& o) {
    std::string error;
    EXPECT_TRUE(o.getComponent<Button>()->press(error)) << o.path() << ": " << error;
  };
  for (const char* scene : {"MenuScene", "Gameplay"}) {
    SCOPED_TRACE(scene);
    load(scene);
    hush();
    // The card builds its close button on request, after the scene's own buttons exist, which is
    // the case under test.
    advertising().ShowFullScreenAd();
    ASSERT_TRUE(advertising().currentCard());
    GameObject* close = world().findByPath("AdCanvas/Card/CloseButton").get();
    ASSERT_NE(close, nullptr);
    press(*close);
    EXPECT_TRUE(clicking()) << "the advert card's close button";
    frames(1);

    Canvas* canvas = world().findComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    Button& late = UiBuilder::button(canvas->gameObject(), "LateButton", "Late", Placement::stretch());
    // Needed before each press here: the close button's click could still be playing and would
    // pass for this one's.
    hush();
    press(late.gameObject());
    EXPECT_TRUE(clicking()) << "a button made after the scene";
    GameObject* copy = world().instantiate(late.object()).get();
    ASSERT_NE(copy, nullptr);
    hush();
    press(*copy);
    EXPECT_TRUE(clicking()) << "a copy of a button";
  }
  // The loop above ended on the gameplay scene, which is still loaded, so its fight controls can
  // be found here.
  GameObject* controls = nullptr;
  for (Button* b : world().findComponents<Button>(true)) {
    // Taking the parent of an existing control puts the new button beside it, with a path that
    // fightControl() recognises.
    if (fightControl(b->gameObject().path())) controls = b->transform().parent().get();
  }
  ASSERT_NE(controls, nullptr);
  for (GameObject* o = controls; o; o = o->transform().parent().get()) o->setActive(true);
  Button& lateControl = UiBuilder::button(*controls, "Dash", "Dash", Placement::stretch());
  hush();
  press(lateControl.gameObject());
  EXPECT_FALSE(clicking()) << "a fight control made later";
}

TEST_F(GameSounds, EveryBlowFallWinAndLossOfALevelSoundsOverItsMusic) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the actions capture nothing and get all they need
    // as arguments.
    void (*act)(World&, GameObject& hero, GameObject& enemy);
    std::vector<std::string> clips;
  };
  const Case cases[] = {
      {"the hero's blow lands", [](World&, GameObject& hero, GameObject& enemy) {
         // The strike is called directly on the arm's weapon, so neither the swing nor the
         // distance between the fighters matters.
         hero.getComponent<HeroMotor>()->R_Arm.get()->getComponent<WeaponDamage>()->strike(enemy);
       }, {"punch"}},
      {"an enemy's blow lands", [](World&, GameObject& hero, GameObject& enemy) {
         enemy.getComponent<EnemyAI>()->L_Arm.get()->getComponent<WeaponDamage>()->strike(hero);
       }, {"punch", "hit"}},
      {"an enemy falls", [](World&, GameObject&, GameObject& enemy) {
         enemy.getComponent<HealthController>()->HealthDeduct(1000.0f);
       }, {"death"}},
      {"the hero falls", [](World&, GameObject& hero, GameObject&) {
         hero.getComponent<HealthController>()->HealthDeduct(1000.0f);
       }, {"death"}},
      {"the level is won", [](World& w, GameObject&, GameObject&) {
         w.findComponent<GameSystem>()->LevelComplete();
       }, {"complete"}},
      {"the level is lost", [](World& w, GameObject&, GameObject&) {
         w.findComponent<GameSystem>()->LevelFailed();
       }, {"failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each act changes the fight or ends the level, so every case starts from a new one.
    load("Gameplay");
    EXPECT_TRUE(playing("gameplay_music"));
    // The component is checked before its object is taken, so a missing fighter fails at the
    // ASSERT below and does not crash here.
    GameObject* hero = world().findComponent<HeroMotor>() ? &world().findComponent<HeroMotor>()->gameObject() : nullptr;
    GameObject* enemy = world().findComponent<EnemyAI>() ? &world().findComponent<EnemyAI>()->gameObject() : nullptr;
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    hush();
    c.act(world(), *hero, *enemy);
    frames(1);
    // Each listed clip must be playing, and others may sound as well. An enemy's blow needs both
    // "punch" and "hit".
    for (const std::string& clip : c.clips) EXPECT_TRUE(playing(clip)) << clip;
  }
}

}  // namespace
}  // namespace cb::test
