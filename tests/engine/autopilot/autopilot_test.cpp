// The autopilot sees the street as a player does and plays only through Input.
#include "tests/engine/autopilot/autopilot_fixture.h"

#include "engine/autopilot/autopilot.h"
#include "engine/autopilot/autopilot_settings.h"
#include "engine/autopilot/autopilot_view.h"

namespace cb::test {
namespace {

class AutopilotView_ : public StreetTest {};
class AutopilotInput : public StreetTest {};

TEST_F(AutopilotView_, SeesOnlyEnemiesStillStanding) {
  enemy(Vec3(1.0f, 0.0f, 0.0f));
  enemy(Vec3(2.0f, 0.0f, 0.0f)).getComponent<StreetHealth>()->isDead = true;
  enemy(Vec3(3.0f, 0.0f, 0.0f)).getComponent<StreetHealth>()->power = 0.0f;
  enemy(Vec3(4.0f, 0.0f, 0.0f)).setActive(false);
  GameObject& going = enemy(Vec3(5.0f, 0.0f, 0.0f));
  engine.world().destroy(going.ref());
  enemy(Vec3(6.0f, 0.0f, 0.0f)).getComponent<StreetHealth>()->power = 0.5f;
  const AutopilotView v = lookAt(engine.world(), AutopilotSettings{}, 3.0);
  ASSERT_TRUE(v.heroFound);
  ASSERT_EQ(v.enemies.size(), 2u);
  EXPECT_FLOAT_EQ(v.enemies[0].x, 1.0f);
  EXPECT_FLOAT_EQ(v.enemies[1].x, 6.0f);
  EXPECT_DOUBLE_EQ(v.time, 3.0);
}

TEST_F(AutopilotView_, LooksAlongTheCameraTheHerosMotorNames) {
  AutopilotSettings s;
  EXPECT_NEAR(lookAt(engine.world(), s, 0.0).cameraForward.z, 1.0f, 1e-5f);  // none: the world's axes
  GameObject& cam = engine.world().createObject("Camera");
  cam.transform().setRotation(quatFromEulerDegrees(Vec3(20.0f, 90.0f, 0.0f)));  // tilted down, turned
  motor->cameraTransform = cam.ref();
  const Vec3 f = lookAt(engine.world(), s, 0.0).cameraForward;
  EXPECT_NEAR(f.y, 0.0f, 1e-5f);
  EXPECT_NEAR(f.x * f.x + f.z * f.z, 1.0f, 1e-4f);
  const Vec3 camFlat = glm::normalize(Vec3(cam.transform().forward().x, 0.0f, cam.transform().forward().z));
  EXPECT_NEAR(glm::dot(f, camFlat), 1.0f, 1e-4f);
}

TEST_F(AutopilotView_, TheSpecialIsChargedWhileItsCoverIsNotShowing) {
  struct Case {
    bool shown;
    float fill;
    bool charged;
  };
  for (const Case c : {Case{false, 1.0f, true}, Case{true, 0.6f, false}, Case{true, 0.0f, true}}) {
    cover->setActive(c.shown);
    cover->getComponent<StreetCover>()->fill = c.fill;
    EXPECT_EQ(lookAt(engine.world(), AutopilotSettings{}, 0.0).specialCharged, c.charged) << c.shown << " " << c.fill;
  }
  engine.world().destroy(cover->ref());
  frames(1);
  EXPECT_FALSE(lookAt(engine.world(), AutopilotSettings{}, 0.0).specialCharged);  // no button, no special
}

TEST_F(AutopilotView_, SeesTheFirstGoalTagShownItsNearestAndTheButtonsShowing) {
  auto place = [&](const char* name, const char* tag, Vec3 at) -> GameObject& {
    GameObject& o = engine.world().createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    return o;
  };
  AutopilotSettings s;
  EXPECT_FALSE(lookAt(engine.world(), s, 0.0).hasGoal);
  place("Far", "CheckPoint", Vec3(50.0f, 0.0f, 0.0f));
  place("Near", "CheckPoint", Vec3(0.0f, 0.0f, 20.0f));
  EXPECT_EQ(lookAt(engine.world(), s, 0.0).goal, Vec3(0.0f, 0.0f, 20.0f)) << "the nearest checkpoint";
  GameObject& house = place("House", "SafePlace", Vec3(90.0f, 0.0f, 90.0f));
  EXPECT_EQ(lookAt(engine.world(), s, 0.0).goal, Vec3(90.0f, 0.0f, 90.0f)) << "the safe house before any checkpoint";
  house.setActive(false);
  EXPECT_EQ(lookAt(engine.world(), s, 0.0).goal, Vec3(0.0f, 0.0f, 20.0f)) << "a hidden one is no goal";

  EXPECT_FALSE(lookAt(engine.world(), s, 0.0).crushes);
  s.crushComponent = "StreetHealth";
  EXPECT_TRUE(lookAt(engine.world(), s, 0.0).crushes);

  GameObject& lift = engine.world().createObject("LiftButton");
  EXPECT_EQ(lookAt(engine.world(), s, 0.0).shownPresses, std::vector<std::size_t>{1});
  lift.setActive(false);
  EXPECT_TRUE(lookAt(engine.world(), s, 0.0).shownPresses.empty());
}

TEST_F(AutopilotInput, WalksAndStrikesThroughTheInputAlone) {
  GameObject& thug = enemy(Vec3(0.0f, 0.0f, 6.0f));
  cover->setActive(true);  // the special recharging: only punches and kicks
  Autopilot& pilot = Autopilot::of(engine);
  EXPECT_EQ(&Autopilot::of(engine), &pilot);  // one per engine
  pilot.setOn(true);
  frames(3);
  ASSERT_EQ(probe->frames.size(), 3u);
  EXPECT_NEAR(probe->frames[0].vertical, 1.0f, 1e-4f);  // seen by the very frame it was written for
  EXPECT_NEAR(probe->frames[0].horizontal, 0.0f, 1e-4f);
  // Nothing in the world moved: the hero is the motor's to move, and there is none here.
  EXPECT_EQ(hero->transform().position(), Vec3(0.0f));
  EXPECT_EQ(thug.transform().position(), Vec3(0.0f, 0.0f, 6.0f));

  thug.transform().setPosition(Vec3(0.0f, 0.0f, 0.8f));  // it came to us
  probe->frames.clear();
  const std::int64_t pressedBefore = pilot.presses();
  frames(60);
  int punches = 0;
  int kicks = 0;
  for (std::size_t i = 0; i < probe->frames.size(); ++i) {
    const auto& f = probe->frames[i];
    EXPECT_NEAR(f.vertical, 0.0f, 1e-4f) << i;
    punches += f.punch ? 1 : 0;
    kicks += f.kick ? 1 : 0;
    // A press lasts one frame: the button is up again before the next.
    if (i > 0 && probe->frames[i - 1].punch) {
      EXPECT_FALSE(f.punch) << i;
    }
  }
  EXPECT_GE(punches, 2);
  EXPECT_GE(kicks, 1);
  EXPECT_EQ(pilot.presses() - pressedBefore, punches + kicks);
}

TEST_F(AutopilotInput, SpendsTheChargedSpecialOnCloseEnemiesAndHoldsItWhileTheCoverShows) {
  enemy(Vec3(0.0f, 0.0f, 0.8f));
  Autopilot::of(engine).setOn(true);
  frames(1);
  EXPECT_TRUE(probe->frames.back().special);
  cover->setActive(true);  // the cover over the button, as after a press
  cover->getComponent<StreetCover>()->fill = 0.9f;
  probe->frames.clear();
  frames(300);
  for (const auto& f : probe->frames) EXPECT_FALSE(f.special);
}

// A story box over the controls is read first: an enemy right there, and still nothing is
// pressed and the stick stays centred until the box goes; then it fights.
TEST_F(AutopilotInput, WaitsWithHandsOffWhileAStoryBoxShowsThenPlays) {
  enemy(Vec3(0.0f, 0.0f, 0.8f));
  GameObject& story = engine.world().createObject("StoryBox");
  Autopilot& pilot = Autopilot::of(engine);
  pilot.setOn(true);
  frames(120);
  for (const auto& f : probe->frames) {
    EXPECT_EQ(f.vertical, 0.0f);
    EXPECT_EQ(f.horizontal, 0.0f);
    EXPECT_FALSE(f.punch || f.kick || f.special || f.jump);
  }
  EXPECT_EQ(pilot.presses(), 0);
  EXPECT_TRUE(pilot.lastCommand().hasTarget) << "it still sees what it is after";
  story.setActive(false);
  frames(30);
  EXPECT_GT(pilot.presses(), 0);
}

TEST_F(AutopilotInput, SwitchedOffItLetsGoOfTheStickAndPressesNothing) {
  enemy(Vec3(0.0f, 0.0f, 6.0f));
  Autopilot& pilot = Autopilot::of(engine);
  pilot.setOn(true);
  frames(2);
  EXPECT_GT(input().getAxis("Vertical"), 0.9f);
  pilot.setOn(false);
  probe->frames.clear();
  frames(120);
  for (const auto& f : probe->frames) {
    EXPECT_EQ(f.vertical, 0.0f);
    EXPECT_FALSE(f.punch || f.kick || f.special || f.jump);
  }
  // A player's own stick is left alone once it has let go.
  input().setAxis("Horizontal", -1.0f);
  frames(5);
  EXPECT_EQ(input().getAxis("Horizontal"), -1.0f);
}

}  // namespace
}  // namespace cb::test
