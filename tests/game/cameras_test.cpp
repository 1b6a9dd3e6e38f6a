// The shot camera's facing and close-up, and the free camera, on the engine clock.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/presentation/look_at_camera.h"
#include "game/presentation/move_camera.h"
#include "game/presentation/offscreen_marker.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

// Members are initialised in declaration order, so the objects and components exist before the
// constructor body places and links them. Keep cam above lens and shot, which are added to it.
class ShotCamera : public EngineTest {
 protected:
  ShotCamera() {
    target.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
    cam.transform().setPosition(Vec3(0.0f, 0.0f, 0.0f));
    lens.fieldOfView = 60.0f;
    shot.Player = target.ref();
  }
  float fov() const { return lens.fieldOfView; }
  // A dot product above 0.9999 means within about 0.8 degrees. The target must be alive and away
  // from the camera's own position, or the direction cannot be computed.
  bool facesTarget() const {
    const Vec3 to = glm::normalize(target.transform().position() - cam.transform().position());
    return glm::dot(cam.transform().forward(), to) > 0.9999f;
  }

  GameObject& target = world().createObject("Hero");
  GameObject& cam = world().createObject("CutCam");
  Camera& lens = cam.addComponent<Camera>();
  LookAtCamera& shot = cam.addComponent<LookAtCamera>();
};

// Each frame queues a narrowing step that falls due three seconds later. From 60 to 2 takes 58
// steps, spread here over 1 + 1 + 55 + 1 frames. By the end 358 frames have run, so the bound on
// pending steps shows that old ones are dropped even after the lens has settled.
TEST_F(ShotCamera, HoldsItsLensForThreeSecondsThenNarrowsADegreeAFrameDownToTwo) {
  frames(180);  // frames 1..180: the last at exactly 3 s, when the first frame's step falls due
  EXPECT_TRUE(facesTarget());
  EXPECT_FLOAT_EQ(fov(), 60.0f) << "nothing before 3 s";
  frames(1);
  EXPECT_FLOAT_EQ(fov(), 59.0f);
  frames(1);
  EXPECT_FLOAT_EQ(fov(), 58.0f);
  frames(55);
  EXPECT_FLOAT_EQ(fov(), 3.0f);
  frames(1);
  EXPECT_FLOAT_EQ(fov(), 2.0f);
  frames(120);
  EXPECT_FLOAT_EQ(fov(), 2.0f) << "settled";
  EXPECT_LE(shot.pendingSteps(), 182u) << "about three seconds of frames waiting, no more";
}

TEST_F(ShotCamera, KeepsFacingAMovingTargetAndAClosedLensNeverChanges) {
  lens.fieldOfView = 2.0f;
  frames(10);
  target.transform().setPosition(Vec3(-3.0f, 4.0f, 8.0f));
  frames(1);
  EXPECT_TRUE(facesTarget());
  // Long enough for the delayed steps to fall due, so the lens is tested against real steps and
  // not just the opening wait.
  seconds(4.0);
  EXPECT_FLOAT_EQ(fov(), 2.0f);
  // The target reference dangles from here on, so facesTarget() must not be called again.
  world().destroy(target.ref());
  frames(2);  // a target gone: the camera keeps the way it faced
  EXPECT_FLOAT_EQ(fov(), 2.0f);
}

TEST_F(ShotCamera, APauseHoldsTheNarrowingWhileTheCameraStillTurns) {
  seconds(3.2);
  const float reached = fov();
  ASSERT_LT(reached, 60.0f);
  // Five seconds of frames now add only 0.005 s of game time, less than a third of one normal
  // frame. The steps wait on game time, whereas turning happens every frame.
  engine.time().setTimeScale(0.001);
  target.transform().setPosition(Vec3(0.0f, 0.0f, -10.0f));
  seconds(5.0);
  EXPECT_FLOAT_EQ(fov(), reached);
  EXPECT_TRUE(facesTarget());
}

TEST_F(ShotCamera, HiddenAndShownAgainItResumesThreeSecondsLaterFromWhereItWas) {
  seconds(3.5);
  const float reached = fov();
  cam.setActive(false);
  seconds(5.0);
  EXPECT_EQ(shot.pendingSteps(), 0u);
  cam.setActive(true);
  seconds(2.9);
  EXPECT_FLOAT_EQ(fov(), reached);
  seconds(0.3);
  EXPECT_LT(fov(), reached);
}

// Input is cleared on both sides of each test, because a test may end with an axis still pushed.
class FreeCamera : public EngineTest {
 protected:
  FreeCamera() { input().reset(); }
  ~FreeCamera() override { input().reset(); }
  GameObject& cam = world().createObject("PhotoCamera");
  MoveCamera& mover = cam.addComponent<MoveCamera>();
};

// The speed is 3 units a second, so 60 frames of full input cover 3 units. The 135 degree turn
// would send the movement elsewhere if it followed the camera's facing.
TEST_F(FreeCamera, EachAxisMovesItAlongItsWorldAxisWhicheverWayItFaces) {
  cam.transform().setRotation(quatFromEulerDegrees(Vec3(0.0f, 135.0f, 0.0f)));
  struct Case {
    const char* axis;
    Vec3 after1s;
  };
  for (const Case c : {Case{"Vertical", {-3.0f, 0.0f, 0.0f}}, Case{"Horizontal", {0.0f, 0.0f, 3.0f}},
                       Case{"Fire1", {0.0f, 3.0f, 0.0f}}}) {
    cam.transform().setPosition(Vec3(0.0f));
    input().setAxis(c.axis, 1.0f);
    frames(60);
    input().setAxis(c.axis, 0.0f);
    const Vec3 at = cam.transform().position();
    EXPECT_NEAR(glm::length(at - c.after1s), 0.0f, 1e-3f) << c.axis;
  }
  // The height of 3 is left over from the last case, Fire1.
  frames(60);  // no input: it stays
  EXPECT_NEAR(cam.transform().position().y, 3.0f, 1e-3f);
}

TEST_F(FreeCamera, FliesAtFullSpeedOverThePausedGame) {
  engine.time().setTimeScale(0.001);
  input().setAxis("Vertical", 1.0f);
  frames(60);
  // If the movement used scaled game time, it would cover only 0.003 units here.
  EXPECT_NEAR(cam.transform().position().x, -3.0f, 1e-3f);
}

// The side depends on the horizontal direction to the goal, compared with the way the camera
// looks. The last goal is straight above the eye, so it has no horizontal direction at all and
// must give None.
TEST(OffscreenMarkerSide, AGoalOutsideTheViewIsShownAtTheEdgeToTurnTo) {
  using Side = OffscreenMarker::Side;
  const Vec3 eye(0.0f, 5.0f, 0.0f);
  const Vec3 north(0.0f, -0.3f, 1.0f);  // looking north and a little down
  struct Case {
    Vec3 goal;
    Side side;
  };
  // Looking north the screen's right is west (-x), as the stick's is.
  for (const Case c : {Case{{5.0f, 0.0f, 100.0f}, Side::None}, Case{{100.0f, 0.0f, 20.0f}, Side::Left},
                       Case{{-100.0f, 0.0f, 20.0f}, Side::Right}, Case{{10.0f, 0.0f, -50.0f}, Side::Behind},
                       Case{{0.0f, 9.0f, 0.0f}, Side::None}}) {
    EXPECT_EQ(OffscreenMarker::sideOf(eye, north, c.goal, 30.0f), c.side) << c.goal.x << " " << c.goal.z;
  }
}

}  // namespace
}  // namespace cb::test
