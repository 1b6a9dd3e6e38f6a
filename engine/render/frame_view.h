#pragma once
// One frame as the renderer sees it: plain values gathered from the World, so a backend
// never walks scene objects itself and a test can read exactly what would be drawn.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/figure_pose.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_math.h"

namespace cb {

struct CameraPose {
  Vec3 eye{0.0f, 10.0f, -10.0f};
  Vec3 target{0.0f};
  float fovDegrees = 55.0f;  // vertical
  // With `framed`, the view is fitted to this part of the screen (0..1 each way, y up): the
  // field of view spans its height and the view's centre is its centre.
  bool framed = false;
  Rect frame{Vec2(0.0f), Vec2(1.0f)};
};

enum class Hair { Short, Spiky, Long, Mohawk, Bald, Headband };
enum class Sleeves { Short, Long, Bare };

// Colours and proportions of a jointed figure.
struct FigureLook {
  Vec3 shirt{0.8f, 0.2f, 0.2f};
  Vec3 trousers{0.2f, 0.2f, 0.3f};
  Vec3 skin{0.85f, 0.66f, 0.52f};
  Vec3 accent{0.1f, 0.1f, 0.1f};  // hat or hair
  float height = 1.8f;
  float bulk = 1.0f;  // shoulder and limb width
  bool hat = false;
  bool ownHeadgear = true;  // hair or its own hat; off when a worn hat replaces it
  int wornHat = 0;          // 1..4: one of the store's hats, 0 none
  int glasses = 0;          // 1..4: one of the store's glasses, 0 none
  bool onStand = false;     // stands on a showroom pedestal
  bool coat = false;        // a long coat down to the knees
  bool marked = false;      // a ring at its feet, in a colour no enemy wears: the hero
  bool overVeil = false;    // drawn clear over the veil a menu lays on the city: the hero on show
  Vec3 mark{1.0f, 0.84f, 0.12f};
  Hair hair = Hair::Short;  // in the accent colour (a headband is the accent over dark hair)
  Sleeves sleeves = Sleeves::Short;
  bool beard = false;       // in the accent colour
  bool scowl = false;       // brows drawn down over the eyes
  bool openJacket = false;  // worn open over a shirt of `undershirt`
  Vec3 undershirt{0.88f, 0.88f, 0.86f};
};

struct FigureDraw {
  ObjectId object;
  Vec3 position{0.0f};  // feet
  float yawRadians = 0.0f;  // about +y; 0 faces +z
  FigureLook look;
  float walkPhase = 0.0f;   // radians of the stride cycle
  float walkAmount = 0.0f;  // 0 standing .. 1 full stride
  PoseClip clip = PoseClip::Stand;  // the move it plays, for tests and tools
  FigurePose pose;                  // joint angles, eased between moves
  float health = -1.0f;             // the bar over its head, 0..1; below 0 none
};

// A car of the traffic, or what is left of one.
struct VehicleDraw {
  ObjectId object;
  Vec3 position{0.0f};  // on the road, under its middle
  float yawRadians = 0.0f;
  Vec3 paint{0.7f, 0.1f, 0.1f};
  bool wrecked = false;
};

// One particle, a square facing the camera.
struct ParticleDraw {
  Vec3 position{0.0f};
  float size = 0.1f;  // metres across
  Vec4 color{1.0f};
};

enum class UiDrawKind { Rect, Text, Shape };

// One interface element in drawing order, in screen pixels (origin bottom-left, y up).
struct UiDraw {
  UiDrawKind kind = UiDrawKind::Rect;
  Rect rect;
  Vec4 color{1.0f};
  float fill = 1.0f;  // rects: the part drawn from the left edge
  float corner = 0.0f;  // rects: the radius of rounded corners, in pixels (half the short side: round)
  std::string text;   // texts: laid out in rect at pixelSize, then grown by zoom about its centre
  float pixelSize = 0.0f;
  Vec2 zoom{1.0f};
  TextAlign align = TextAlign::Center;
  std::vector<Vec2> triangles;  // shapes: screen points, three to a triangle, inside rect
};

struct FrameView {
  Vec2 screenSize{1280.0f, 720.0f};
  std::string sky;
  float time = 0.0f;  // seconds of unscaled time, for gentle motion in the sky
  CameraPose camera;
  std::vector<FigureDraw> figures;
  std::vector<VehicleDraw> vehicles;
  std::vector<ParticleDraw> particles;  // every live particle of the scene, drawn in one batch
  std::vector<UiDraw> ui;
  // Procedural surface detail (building windows, paving, asphalt grain); off for the low
  // quality setting, which draws plain surfaces.
  bool detail = true;
  // The 3D scene is drawn at this share of the screen's width and height and stretched to
  // it; the interface is always drawn at full resolution.
  float sceneScale = 1.0f;
};

}  // namespace cb
