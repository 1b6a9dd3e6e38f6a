// The level's flow as it is played: the cut-scene camera and the fade, the safe house, the
// checkpoints and the change into the monster form and back, in the gameplay scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/sdl/sdl_input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_input_target.h"
#include "engine/ui/image.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/ui/slider.h"
#include "game/combat/hero_motor.h"
#include "game/combat/monster_player.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/monster_body.h"
#include "game/presentation/look_at_camera.h"
#include "game/presentation/photo_mode.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

constexpr int kEscapeLevel = 25;  // six enemies, a safe house and three checkpoints

// director() and record() go through the game state at each call, so after another playLevel they
// give the new level's objects. A reference kept from before does not follow.
class LevelFlowTest : public CombatTest {
 protected:
  GameplayHandler& director() { return *gameState(engine).gameplayHandler.get(); }
  const Level& record() { return *director().currentLevel(); }
  static Vec3 at(ObjectRef o) { return o->transform().position(); }
  float veil() { return director().FadeImg->getComponent<Image>()->alpha(); }
};

// Level 3 selects index 2, Level_No - 1. The cameras start alternately on and off, so activecutcam
// has to switch off 0 and 4 as well as keep 2. Disactivecutcam is the narrower call: from all five
// on, it turns off index 2 and leaves the others as they are.
TEST_F(LevelFlowTest, OnlyTheCurrentLevelsCutCameraShowsAndOnlyItIsHidden) {
  playLevel(3);
  std::vector<ObjectRef> cams;
  for (int i = 0; i < 5; ++i) {
    GameObject& cam = world().createObject("Shot" + std::to_string(i));
    cam.setActive(i % 2 == 0);
    cams.push_back(cam.ref());
  }
  director().CutCams = cams;
  director().activecutcam();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cams[i]->activeSelf(), i == 2) << i;
  for (ObjectRef c : cams) c->setActive(true);
  director().Disactivecutcam();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cams[i]->activeSelf(), i != 2) << i;

  // Level 9 selects index 8 of five cameras. activecutcam still goes over the whole list and hides
  // it, whereas Disactivecutcam finds nothing to hide.
  gameState(engine).Level_No = 9;  // beyond the cameras there are: none shows, none is hidden
  director().activecutcam();
  for (ObjectRef c : cams) EXPECT_FALSE(c->activeSelf());
  for (ObjectRef c : cams) c->setActive(true);
  director().Disactivecutcam();
  for (ObjectRef c : cams) EXPECT_TRUE(c->activeSelf());
}

TEST_F(LevelFlowTest, ALevelOpensOnItsShotVeiledAt3SecondsCutAt5AndClearAt8) {
  playLevel(3);
  ObjectRef cam = director().CutCams[2];
  ASSERT_TRUE(cam->activeSelf());
  EXPECT_EQ(cam->getComponent<LookAtCamera>()->Player, hero().ref()) << "the shot is of the hero";
  EXPECT_TRUE(director().FadeImg->activeSelf());
  seconds(1.5);
  EXPECT_GT(veil(), 0.3f);
  EXPECT_LT(veil(), 0.7f);
  seconds(1.55);
  EXPECT_FLOAT_EQ(veil(), 1.0f);
  seconds(1.85);  // 4.9 s
  EXPECT_TRUE(cam->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(cam->activeSelf()) << "the shot ends while the screen is black";
  EXPECT_GT(veil(), 0.9f);
  seconds(2.8);  // 7.9 s
  EXPECT_TRUE(director().FadeImg->activeSelf());
  EXPECT_LT(veil(), 0.1f);
  seconds(0.2);
  EXPECT_FALSE(director().FadeImg->activeSelf());
}

TEST_F(LevelFlowTest, TheSafeHouseShowsOnceEveryEnemyIsDownAndItsNoticeGoesAfter4Seconds) {
  playLevel(kEscapeLevel);
  calm();
  ASSERT_TRUE(gameState(engine).constants.isEscapeLevel);
  ASSERT_EQ(gameState(engine).constants.totalEnemies, 6);
  // Taken once before the first kill, so all[5] is still the one enemy standing after the other
  // five fall.
  std::vector<GameObject*> all = enemies();
  for (std::size_t i = 0; i < 5; ++i) kill(all[i]);
  seconds(1.0);
  EXPECT_EQ(gameState(engine).constants.enemiesKilled, 5);
  EXPECT_FALSE(director().Marker->activeSelf()) << "5 of 6 down";
  // Asked for directly with one enemy left, the safe house must still refuse: the call itself
  // checks the count and does not leave that to its caller.
  director().ActiveSafePlace();
  EXPECT_FALSE(director().Marker->activeSelf());
  kill(all[5]);
  frames(2);  // the defeat asks for the safe house itself
  ASSERT_TRUE(director().Marker->activeSelf());
  EXPECT_EQ(at(director().Marker), at(record().SafePlace));
  EXPECT_TRUE(director().HometextPanel->activeSelf());
  // The notice is about 3.9 seconds old after this wait and 4.1 after the next, which brackets its
  // 4 seconds.
  seconds(3.9);
  EXPECT_TRUE(director().HometextPanel->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(director().HometextPanel->activeSelf());
  EXPECT_TRUE(director().Marker->activeSelf()) << "the house stays";
  seconds(4.0);
  EXPECT_FALSE(completeScreen()) << "beating the enemies does not end an escape";
}

// Every enemy is beaten and the house is asked for by hand, so enemies still standing cannot be
// the reason it stays hidden; the level not being an escape is.
TEST_F(LevelFlowTest, ALevelWithoutASafeHouseNeverShowsOne) {
  playLevel(1);
  calm();
  EXPECT_FALSE(gameState(engine).constants.isEscapeLevel);
  for (GameObject* e : enemies()) kill(e);
  frames(2);
  director().ActiveSafePlace();
  EXPECT_FALSE(director().Marker->activeSelf());
  EXPECT_FALSE(director().HometextPanel->activeSelf());
}

TEST_F(LevelFlowTest, CheckpointsShowWhereTheRecordSaysOneAfterAnotherAndNotWithoutARecord) {
  playLevel(kEscapeLevel);
  calm();
  GameplayHandler& d = director();
  ASSERT_TRUE(d.CheckPoint->activeSelf()) << "an escape shows the first at the start";
  EXPECT_EQ(at(d.CheckPoint), at(record().CheckPointPos1));
  EXPECT_FALSE(d.CheckPoint2->activeSelf());
  hero().transform().setPosition(at(d.CheckPoint));  // the hero reaches it
  frames(3);
  EXPECT_FALSE(d.CheckPoint->activeSelf());
  ASSERT_TRUE(d.CheckPoint2->activeSelf());
  EXPECT_EQ(at(d.CheckPoint2), at(record().CheckPointPos2));
  d.ActiveCheckPoint3();
  EXPECT_EQ(at(d.CheckPoint3), at(record().CheckPointPos3));

  playLevel(1);
  // A new reference is needed because d named the director of the level just replaced.
  GameplayHandler& street = director();
  EXPECT_FALSE(street.CheckPoint->activeSelf());
  street.ActiveCheckPoint();
  street.ActiveCheckPoint2();
  EXPECT_FALSE(street.CheckPoint->activeSelf());
  EXPECT_FALSE(street.CheckPoint2->activeSelf());
}

// The desktop's keys reach the monster level's buttons as a tap would, and only where the
// button shows.
TEST_F(LevelFlowTest, TheMonsterAndHeroKeysChangeTheHeroWhereTheButtonsWould) {
  engine.addEndOfFrameHook([this] { input().endFrame(); });  // as the game's loop does
  SdlInput keys;
  // Sends the press and the release with a frame after each, so the game meets them in separate
  // frames. The UI target is built anew from the current world for each event, which lets one
  // lambda serve both levels below.
  auto tap = [&](SDL_Keycode k) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = k;
      keys.handle(e, input(), UiInputTarget(world()), Vec2(1280, 720), Vec2(1280, 720));
      frames(1);
    }
  };
  playLevel(1);
  seconds(0.5);
  tap(SDLK_m);
  EXPECT_FALSE(director().MonsterPlayer.get() && director().MonsterPlayer->activeInHierarchy())
      << "a street level has no monster to become";

  playLevel(12, 3);
  seconds(0.5);
  // isActive is true for the hero's own form and false for the monster's, so H before the change
  // must leave it true.
  tap(SDLK_h);
  EXPECT_TRUE(director().isActive) << "the way back is hidden while the hero is himself";
  tap(SDLK_m);
  GameObject* monster = director().MonsterPlayer.get();
  ASSERT_TRUE(monster && monster->activeInHierarchy());
  EXPECT_FALSE(director().isActive);
  EXPECT_EQ(hud().Player, director().MonsterPlayer);
  // setKey moves the action instead of adding a second key: H stops working and G turns the
  // monster back into the hero.
  ASSERT_TRUE(keys.setKey("HeroForm", "G"));  // a key the player gave it
  tap(SDLK_h);
  EXPECT_FALSE(director().isActive);
  tap(SDLK_g);
  EXPECT_TRUE(director().isActive);
  EXPECT_EQ(hud().Player, hero().ref());
}

TEST_F(LevelFlowTest, TheMonsterTakesTheHerosPlaceAndTheHeroComesBackInItsPlace) {
  playLevel(12, 3);
  seconds(0.5);
  GameplayHandler& d = director();
  GameObject& h = hero();
  ASSERT_TRUE(shown(find("VUICanvas/Transform1/MonsterButton")->ref())) << "a monster level offers the change";
  h.transform().setPosition(Vec3(51.0f, 0.0f, -88.0f));
  h.transform().setRotation(quatFromEulerDegrees(Vec3(0.0f, 33.0f, 0.0f)));
  // The plain reference h must not be used once the change has run, as the hero is destroyed. An
  // ObjectRef can still be asked and turns false.
  const ObjectRef heroRef = h.ref();
  d.ActiveNewMonster();
  frames(1);
  GameObject* monster = d.MonsterPlayer.get();
  ASSERT_TRUE(monster && monster->activeInHierarchy());
  EXPECT_EQ(monster->transform().position(), Vec3(51.0f, 0.0f, -88.0f));
  EXPECT_NEAR(glm::dot(monster->transform().rotation(), quatFromEulerDegrees(Vec3(0.0f, 33.0f, 0.0f))), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(d.MonsterHealth->value, kMonsterHealth);
  EXPECT_FALSE(heroRef) << "the hero is gone";
  EXPECT_FALSE(d.isActive);
  EXPECT_FALSE(d.Transform1->activeSelf());
  EXPECT_TRUE(d.Transform2->activeSelf());
  EXPECT_EQ(hud().Player, d.MonsterPlayer) << "the attack buttons now strike with the monster";
  EXPECT_EQ(engine.log().countContaining("MonsterActive"), 1u);

  monster->transform().setPosition(Vec3(60.0f, 0.0f, -80.0f));
  const ObjectRef monsterRef = d.MonsterPlayer;
  d.ReverseMonster();
  // hero() looks the hero up afresh, before a frame has run: ReverseMonster has him in place by
  // the time it returns, while the monster's removal is checked a frame later.
  GameObject& back = hero();
  EXPECT_EQ(back.transform().position(), Vec3(60.0f, 0.0f, -80.0f));
  frames(1);
  EXPECT_FALSE(monsterRef) << "the monster is gone";
  EXPECT_EQ(back.name(), heroName(3)) << "the hero chosen in the store";
  EXPECT_TRUE(back.activeInHierarchy());
  EXPECT_TRUE(d.isActive);
  EXPECT_TRUE(d.Transform1->activeSelf());
  EXPECT_FALSE(d.Transform2->activeSelf());
  EXPECT_EQ(hud().Player, back.ref());

  d.ActiveNewMonster();  // and once more: a monster made anew
  frames(1);
  ASSERT_TRUE(d.MonsterPlayer);
  EXPECT_TRUE(d.MonsterPlayer->activeInHierarchy());
}

// The hero made anew on the way back is a new object: the gang fights him again, where the
// one taken at the level's start would leave every enemy standing for the rest of it.
TEST_F(LevelFlowTest, TheGangFightsTheHeroMadeAnewOnTheWayBack) {
  playLevel(12, 0);
  seconds(0.5);
  std::vector<EnemyAI*> brains;
  for (GameObject* o : enemies()) {
    if (auto* ai = o->getComponent<EnemyAI>()) brains.push_back(ai);
  }
  // With no brains found, the loops below would pass without checking a thing.
  ASSERT_FALSE(brains.empty());
  GameplayHandler& d = director();
  d.ActiveNewMonster();
  seconds(1.0);
  for (EnemyAI* ai : brains) EXPECT_FALSE(ai->Player) << "the monster is not their quarry";
  d.ReverseMonster();
  seconds(1.0);
  const ObjectRef back = hero().ref();
  for (EnemyAI* ai : brains) EXPECT_EQ(ai->Player, back);
}

// PlayerParent is the other way into the monster: the hero is switched off and hung under it
// instead of destroyed, and isActive stays true. ReverseMonster therefore has to free him and
// switch him on again, where after ActiveNewMonster it makes a new hero. Comparing with rider at
// the end tells the two apart.
TEST_F(LevelFlowTest, AHeroCarriedByTheMonsterComesBackHimselfWhenItGoes) {
  playLevel(13, 2);
  seconds(0.5);
  GameplayHandler& d = director();
  const ObjectRef rider = hero().ref();
  d.PlayerParent();
  frames(1);
  ASSERT_TRUE(rider) << "carried, not destroyed";
  EXPECT_FALSE(rider->activeSelf());
  EXPECT_EQ(rider->transform().parent(), d.MonsterPlayer);
  EXPECT_TRUE(d.MonsterPlayer->activeSelf());
  EXPECT_TRUE(d.isActive) << "the recorded form does not change";
  EXPECT_TRUE(d.Transform1->activeSelf());
  d.MonsterPlayer->transform().setPosition(rider->transform().position() + Vec3(2.0f, 0.0f, 1.0f));
  // Copied before ReverseMonster, because the monster cannot be asked for its place afterwards.
  const Vec3 monsterAt = d.MonsterPlayer->transform().position();
  d.ReverseMonster();
  frames(1);
  ASSERT_TRUE(rider) << "the monster's going does not take its rider along";
  EXPECT_EQ(hero().ref(), rider);
  EXPECT_FALSE(rider->transform().parent());
  EXPECT_TRUE(rider->activeInHierarchy());
  EXPECT_NEAR(glm::length(rider->transform().position() - monsterAt), 0.0f, 0.05f);
}

// The whole list is compared in order, so the first call must open entry 0 and the second entry 1,
// with nothing else opened.
TEST_F(LevelFlowTest, TheTwoOtherGamesButtonsOpenTheirStorePagesFromTheSettings) {
  playLevel(1);
  director().OnClickTarnel();
  director().OnClickMireko();
  const auto& pages = Settings::of(engine).get().otherGamePages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(platform().openedUrls(), pages);
}

TEST_F(LevelFlowTest, AStreetFightLevelOffersNoMonster) {
  playLevel(5);
  seconds(0.5);
  EXPECT_FALSE(shown(find("VUICanvas/Transform1/MonsterButton")->ref()));
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

class PhotoModeTest : public CombatTest {};

TEST_F(PhotoModeTest, ThePauseScreensPhotoFliesAFreeCameraAndTheBackKeyReturnsToThePause) {
  playLevel(3);
  seconds(9.0);  // past the opening shot
  hud().Paused();
  auto* photo = world().findComponent<PhotoMode>();
  ASSERT_TRUE(photo);
  ASSERT_TRUE(find("PanelsCanvas/PauseScreen/PhotoButton"));
  photo->OnPhotoPressed();
  ASSERT_TRUE(photo->shooting());
  EXPECT_FALSE(shown(hud().pauseScreen));
  EXPECT_FALSE(shown(gameState(engine).gameplayHandler->VUICanvas));
  GameObject& cam = *photo->PhotoCamera.get();
  EXPECT_EQ(world().findComponent<Camera>(), cam.getComponent<Camera>()) << "the view is the photo camera's";
  const Vec3 from = cam.transform().position();
  // A full push held for one second carries the camera 3 units towards negative x, although the
  // level is paused. The axis is then set back to 0 so the push does not last into the frames that
  // follow.
  input().setAxis("Vertical", 1.0f);
  seconds(1.0);
  input().setAxis("Vertical", 0.0f);
  EXPECT_NEAR(cam.transform().position().x, from.x - 3.0f, 1e-3f) << "flies over the paused level";
  input().pressBack();
  frames(1);
  EXPECT_FALSE(photo->shooting());
  EXPECT_TRUE(shown(hud().pauseScreen));
  EXPECT_TRUE(hud().isPaused) << "back to the pause screen, not to the fight";
  EXPECT_TRUE(shown(gameState(engine).gameplayHandler->VUICanvas));
}

}  // namespace
}  // namespace cb::test
