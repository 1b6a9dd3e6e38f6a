// What the autopilot decides from what it sees: a table of situations and the stick and
// presses each calls for, then its pacing, its way round corners and walls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/autopilot/autopilot_brain.h"

namespace cb::test {
namespace {

const Vec3 kNorth(0.0f, 0.0f, 1.0f);
const Vec3 kEast(-1.0f, 0.0f, 0.0f);  // the motor's right of +z: forward x up

// A view with the hero at the origin, nobody around and no goal; each test adds what it needs. The
// camera keeps its default, under which a walk to +z is stick up.
AutopilotView heroAtOrigin(Vec3 facing = kNorth) {
  AutopilotView v;
  v.heroFound = true;
  v.heroForward = facing;
  v.time = 10.0;
  return v;
}

struct Situation {
  const char* name;
  AutopilotView view;
  // What the command must hold.
  float horizontal;
  float vertical;
  bool strikes;  // punch or kick
  bool special;
};

std::vector<Situation> situations() {
  std::vector<Situation> out;
  {
    AutopilotView v = heroAtOrigin();
    v.enemies = {Vec3(0.0f, 0.0f, 3.0f)};
    out.push_back({"an enemy ahead and out of reach: full stick towards it, no blows", v, 0.0f, 1.0f, false, false});
  }
  {
    AutopilotView v = heroAtOrigin();
    // The enemy 8 away wins over the one 20 away. Right is -x when looking along +z, so the stick
    // goes fully right.
    v.enemies = {Vec3(-8.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 20.0f)};
    out.push_back({"the nearest of two, off to the right: stick right", v, 1.0f, 0.0f, false, false});
  }
  {
    AutopilotView v = heroAtOrigin();
    v.cameraForward = kEast;  // the view looks east: ahead on the stick is east
    v.enemies = {Vec3(-8.0f, 0.0f, 0.0f)};
    out.push_back({"the same enemy seen through a view looking its way: stick up", v, 0.0f, 1.0f, false, false});
  }
  {
    AutopilotView v = heroAtOrigin();
    // About 0.82 away and 14 degrees off the facing, which still counts as faced.
    v.enemies = {Vec3(0.2f, 0.0f, 0.8f)};
    out.push_back({"close and faced: still, and a blow", v, 0.0f, 0.0f, true, false});
  }
  {
    // The hero faces east but the camera does not, so the nudge to the north is still stick up:
    // the stick follows the view and not the hero.
    AutopilotView v = heroAtOrigin(kEast);
    v.enemies = {Vec3(0.0f, 0.0f, 0.8f)};
    // Only a nudge towards it, so the motor turns without walking through it.
    out.push_back({"close but to one side: a nudge round to face it, no blow yet", v, 0.0f, 0.3f, false, false});
  }
  {
    AutopilotView v = heroAtOrigin();
    v.specialCharged = true;
    v.enemies = {Vec3(0.0f, 0.0f, 0.8f), Vec3(1.5f, 0.0f, 0.5f)};
    out.push_back({"special charged with enemies close: the special", v, 0.0f, 0.0f, false, true});
  }
  {
    AutopilotView v = heroAtOrigin();
    v.specialCharged = false;
    v.enemies = {Vec3(0.0f, 0.0f, 0.8f)};
    out.push_back({"special still recharging: a plain blow", v, 0.0f, 0.0f, true, false});
  }
  {
    AutopilotView v = heroAtOrigin();
    v.specialCharged = true;
    v.enemies = {Vec3(0.0f, 0.0f, 12.0f)};
    out.push_back({"special charged but nobody close: kept, walk on", v, 0.0f, 1.0f, false, false});
  }
  {
    AutopilotView v = heroAtOrigin();
    out.push_back({"nobody left standing: hands off", v, 0.0f, 0.0f, false, false});
  }
  {
    // Built without the helper so that heroFound keeps its default; the enemy within reach must
    // not draw a blow.
    AutopilotView v;
    v.enemies = {Vec3(0.0f, 0.0f, 0.8f)};
    out.push_back({"no hero on screen: hands off", v, 0.0f, 0.0f, false, false});
  }
  return out;
}

TEST(AutopilotBrain, EachSituationGetsItsStickAndPresses) {
  for (const Situation& s : situations()) {
    SCOPED_TRACE(s.name);
    // A new brain for each row, because the brain remembers its last presses and the rows share
    // one time: a blow in one row would hold back the blow in the next. The jump is left
    // unchecked, as a fresh brain may open a walk with one.
    AutopilotBrain brain;
    const AutopilotCommand c = brain.decide(s.view);
    EXPECT_NEAR(c.horizontal, s.horizontal, 1e-4f);
    EXPECT_NEAR(c.vertical, s.vertical, 1e-4f);
    EXPECT_EQ(c.punch || c.kick, s.strikes);
    EXPECT_FALSE(c.punch && c.kick);
    EXPECT_EQ(c.special, s.special);
  }
}

TEST(AutopilotBrain, StickTurnsAWorldDirectionIntoTheViewsAxes) {
  // Whatever way the view looks, the stick it gives walks the motor the wanted way.
  const Vec3 up(0.0f, 1.0f, 0.0f);
  for (float viewDeg : {0.0f, 37.0f, 90.0f, 200.0f}) {
    for (float wantDeg : {0.0f, 45.0f, 135.0f, 300.0f}) {
      const float a = glm::radians(viewDeg);
      const float b = glm::radians(wantDeg);
      const Vec3 view(std::sin(a), 0.0f, std::cos(a));
      const Vec3 want(std::sin(b), 0.0f, std::cos(b));
      float h = 0.0f;
      float v = 0.0f;
      stickFor(want, view, h, v);
      // Rebuilds the walk from the stick: v along the view and h along its right, which is the
      // cross product with up. Looking along 0 degrees and wanting 45, h is about -0.71 and v
      // about 0.71, because right is -x here.
      const Vec3 walked = v * view + h * glm::normalize(glm::cross(view, up));
      EXPECT_NEAR(walked.x, want.x, 1e-4f) << viewDeg << " " << wantDeg;
      EXPECT_NEAR(walked.z, want.z, 1e-4f) << viewDeg << " " << wantDeg;
    }
  }
}

TEST(AutopilotBrain, BlowsArePacedAndMixPunchesWithKicks) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  v.enemies = {Vec3(0.0f, 0.0f, 0.8f)};
  int punches = 0;
  int kicks = 0;
  double lastPress = -1.0;
  for (int frame = 0; frame < 600; ++frame) {
    v.time = 10.0 + frame / 60.0;
    const AutopilotCommand c = brain.decide(v);
    if (!(c.punch || c.kick)) continue;
    // Negative means no blow yet, so the first one has nothing to be measured against. The tiny
    // allowance covers rounding in frame / 60.0.
    if (lastPress >= 0.0) {
      EXPECT_GE(v.time - lastPress, brain.settings().strikeInterval - 1e-9);
    }
    lastPress = v.time;
    punches += c.punch ? 1 : 0;
    kicks += c.kick ? 1 : 0;
  }
  EXPECT_GT(kicks, 0);
  EXPECT_GT(punches, kicks);
  EXPECT_GE(punches + kicks, 20);  // 10 s at one blow every 0.4 s or so
}

TEST(AutopilotBrain, TheSpecialWaitsBetweenUses) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  v.specialCharged = true;  // as if the cover never showed
  v.enemies = {Vec3(0.0f, 0.0f, 0.8f)};
  EXPECT_TRUE(brain.decide(v).special);
  // Still inside the special's interval although it shows as charged, so the brain's own pacing
  // must hold it back; the next step goes past the interval.
  v.time += 0.5;
  EXPECT_FALSE(brain.decide(v).special);
  v.time += brain.settings().specialInterval;
  EXPECT_TRUE(brain.decide(v).special);
}

TEST(AutopilotBrain, JumpsNowAndThenOnALongWalk) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  int jumps = 0;
  // Two and a half intervals hold jumps at 0, 1 and 2 intervals. The spare half keeps frame
  // rounding from adding or losing one.
  const int frames = static_cast<int>(60 * 2.5 * brain.settings().jumpInterval);
  for (int frame = 0; frame < frames; ++frame) {
    v.time = 10.0 + frame / 60.0;
    // 0.08 a frame is 4.8 a second, so the hero never looks held up and no hop against a wall
    // enters the count. The enemy moves along with it, always 30 ahead, so the walk does not end.
    v.heroPosition = Vec3(0.0f, 0.0f, frame * 0.08f);  // walking well
    v.enemies = {v.heroPosition + Vec3(0.0f, 0.0f, 30.0f)};
    jumps += brain.decide(v).jump ? 1 : 0;
  }
  EXPECT_EQ(jumps, 3);  // at the start, then once each interval
}

TEST(AutopilotBrain, StepsAsideAndHopsWhenAWallHoldsItUp) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  v.enemies = {Vec3(0.0f, 0.0f, 3.0f)};
  bool hopped = false;
  bool sidestepped = false;
  for (int frame = 0; frame < 120; ++frame) {
    v.time = 20.0 + frame / 60.0;  // the hero stays where it is
    const AutopilotCommand c = brain.decide(v);
    // The first frame is left out because a jump there may just be the one that opens a walk.
    if (frame > 0 && c.jump) hopped = true;
    // The enemy is straight ahead, so walking to it needs no sideways stick; more than half means
    // a step aside.
    if (std::fabs(c.horizontal) > 0.5f) sidestepped = true;
  }
  EXPECT_TRUE(hopped);
  EXPECT_TRUE(sidestepped);
}

TEST(AutopilotBrain, FollowsTheRouteRatherThanTheStraightLine) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  v.enemies = {Vec3(0.0f, 0.0f, 20.0f)};
  int asked = 0;
  // A building in the way: the way goes east first.
  const AutopilotRoute route = [&asked](const Vec3&, const Vec3&) -> std::optional<Vec3> {
    ++asked;
    return Vec3(-10.0f, 0.0f, 0.0f);
  };
  const AutopilotCommand c = brain.decide(v, route);
  EXPECT_EQ(asked, 1);
  EXPECT_NEAR(c.horizontal, 1.0f, 1e-4f);
  EXPECT_NEAR(c.vertical, 0.0f, 1e-4f);
  // Within the route interval the last answer is used again; adding the whole interval below
  // forces a new question.
  v.time += 0.1;
  brain.decide(v, route);
  EXPECT_EQ(asked, 1);  // not asked again every frame
  v.time += brain.settings().routeInterval;
  brain.decide(v, route);
  EXPECT_EQ(asked, 2);
}

TEST(AutopilotBrain, AClockThatGoesBackStartsItAfresh) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  v.enemies = {Vec3(0.0f, 0.0f, 0.8f)};
  EXPECT_TRUE(brain.decide(v).punch);
  // The last blow was at 10.0. If the brain kept that time, it would wait for the clock to climb
  // past it again before striking.
  v.time = 0.0;  // a new engine, a new run
  const AutopilotCommand c = brain.decide(v);
  EXPECT_TRUE(c.punch);
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

TEST(AutopilotBrainGoals, WithNoEnemyStandingItWalksToTheGoalAndWithoutOneItStands) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  AutopilotCommand idle = brain.decide(v);
  EXPECT_EQ(idle.vertical, 0.0f);
  EXPECT_FALSE(idle.goingToGoal);
  v.hasGoal = true;
  v.goal = Vec3(0.0f, 0.0f, 40.0f);
  const AutopilotCommand go = brain.decide(v);
  EXPECT_TRUE(go.goingToGoal);
  EXPECT_NEAR(go.vertical, 1.0f, 1e-4f);
  // The goal is still set, so this shows the order: the enemy 6 to the right takes the stick and
  // the goal flag goes off.
  v.enemies = {Vec3(-6.0f, 0.0f, 0.0f)};  // one still standing comes first
  const AutopilotCommand fight = brain.decide(v);
  EXPECT_FALSE(fight.goingToGoal);
  EXPECT_NEAR(fight.horizontal, 1.0f, 1e-4f);
}

TEST(AutopilotBrainGoals, AHeroThatCrushesJumpsAmongCloseEnemiesPacedByTheCrushInterval) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  v.enemies = {Vec3(0.0f, 0.0f, 0.8f)};
  // Keeps the special out of it, so that the jump is the only thing that changes once the hero
  // crushes.
  v.specialCharged = false;
  EXPECT_FALSE(brain.decide(v).jump) << "an ordinary hero strikes";
  v.crushes = true;
  v.time += 5.0;
  int jumps = 0;
  for (int frame = 0; frame < 600; ++frame) {  // 10 s
    v.time += 1.0 / 60.0;
    jumps += brain.decide(v).jump ? 1 : 0;
  }
  // Jumps that fit into 10 s at one per interval. One more or less is allowed, for the jump at the
  // start and for an interval cut off at the end.
  const int paced = static_cast<int>(10.0 / brain.settings().crushInterval);
  EXPECT_GE(jumps, paced - 1);
  EXPECT_LE(jumps, paced + 1);
}

TEST(AutopilotBrainGoals, ButtonsOfShownObjectsArePressedOncePerInterval) {
  AutopilotBrain brain;
  AutopilotView v = heroAtOrigin();
  // An index into the pressWhenShown setting: 1 stands for its second entry, whose button is
  // expected below.
  v.shownPresses = {1};
  int lifts = 0;
  for (int frame = 0; frame < 120; ++frame) {  // 2 s
    v.time += 1.0 / 60.0;
    const AutopilotCommand cmd = brain.decide(v);
    for (const std::string& b : cmd.presses) {
      EXPECT_EQ(b, brain.settings().pressWhenShown[1].button);
      ++lifts;
    }
  }
  // In 120 frames with the object shown throughout there are just two presses, not one per frame.
  EXPECT_EQ(lifts, 2);
  v.waiting = true;  // the story over the controls: nothing is pressed
  // Well past the interval, so an empty list can only come from the waiting flag and not from the
  // pacing.
  v.time += 5.0;
  EXPECT_TRUE(brain.decide(v).presses.empty());
}

}  // namespace
}  // namespace cb::test
