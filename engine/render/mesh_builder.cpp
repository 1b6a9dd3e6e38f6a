#include "engine/render/internal/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace cb {
namespace {

constexpr float kPlain = static_cast<float>(Surface::Plain);

struct Face {
  Vec3 normal;
  Vec3 u;
};
// Each face's corners run counter-clockwise seen from outside (u, then normal x u).
constexpr std::array<Face, 5> kFaces{{
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}},
    {{0, 0, -1}, {1, 0, 0}},
}};

Vec3 apply(const glm::mat4& m, Vec3 p) { return Vec3(m * glm::vec4(p, 1.0f)); }

Vec3 faceNormal(const std::array<Vec3, 4>& c) {
  Vec3 n = glm::cross(c[1] - c[0], c[3] - c[0]);
  const float len = glm::length(n);
  return len > 1e-8f ? n / len : Vec3(0, 1, 0);
}

void quad(std::vector<MeshVertex>& out, const std::array<Vec3, 4>& c, Vec3 color, float surface) {
  const Vec3 n = faceNormal(c);
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[static_cast<std::size_t>(i)], n, color, surface});
}

// Corners counter-clockwise seen from outside; flat shaded.
void quad(IndexedMesh& out, const std::array<Vec3, 4>& c, Vec3 color) {
  const Vec3 n = faceNormal(c);
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (const Vec3& p : c) out.vertices.push_back({p, n, color, kPlain});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
}

glm::mat4 block(const glm::mat4& base, Vec3 center, Vec3 size) {
  return glm::scale(glm::translate(base, center), size);
}

// Parts of one figure or car, all in one mesh, in its own space.
struct BodyShapes;

struct Builder {
  IndexedMesh& out;
  const Shape* round = &sphereShape();  // the shape of balls, coarser far away
  const BodyShapes* body = nullptr;
  void shape(const Shape& s, const glm::mat4& m, Vec3 color) const { place(out, s, m, color, kPlain); }
  void ball(const glm::mat4& m, Vec3 center, Vec3 radii, Vec3 color) const {
    shape(*round, block(m, center, radii), color);
  }
  void bead(const glm::mat4& m, Vec3 center, Vec3 radii, Vec3 color) const {
    shape(smallSphereShape(), block(m, center, radii), color);
  }
  void box(const glm::mat4& m, Vec3 center, Vec3 size, Vec3 color) const {
    appendBox(out, block(m, center, size), color, kPlain);
  }
  // A flat-ended drum about +y: its base at `bottom`, `height` tall.
  void drum(const glm::mat4& m, Vec3 bottom, float radius, float height, Vec3 color) const {
    shape(cylinderShape(), block(m, bottom, Vec3(radius, height, radius)), color);
  }
};

// Shapes of a 1.8 m figure of bulk 1, shared by every figure: a finer set for figures near
// the eye, a coarser one for the rest.
struct BodyShapes {
  explicit BodyShapes(int sides)
      : thigh(limbShape(0.42f, 0.095f, 0.08f, sides)),
        shin(limbShape(0.38f, 0.08f, 0.06f, sides)),
        upperArm(limbShape(0.30f, 0.07f, 0.058f, sides)),
        forearm(limbShape(0.26f, 0.056f, 0.046f, sides)),
        neck(limbShape(0.08f, 0.055f, 0.06f, sides)),
        torso(lathe({{1.56f, 0.0f}, {1.55f, 0.10f}, {1.52f, 0.19f}, {1.47f, 0.235f}, {1.36f, 0.245f},
                     {1.20f, 0.225f}, {1.02f, 0.20f}, {0.90f, 0.19f}, {0.86f, 0.12f}, {0.85f, 0.0f}},
                    sides + 2)),
        skirts(lathe({{0.96f, 0.0f}, {0.96f, 0.2f}, {0.72f, 0.23f}, {0.46f, 0.27f}, {0.45f, 0.2f}, {0.45f, 0.0f}},
                     sides + 2)),
        cap(lathe({{1.99f, 0.0f}, {1.975f, 0.07f}, {1.94f, 0.125f}, {1.89f, 0.152f}, {1.855f, 0.158f},
                   {1.855f, 0.0f}},
                  sides + 2)),
        beanie(lathe({{1.975f, 0.0f}, {1.96f, 0.08f}, {1.92f, 0.132f}, {1.87f, 0.152f}, {1.835f, 0.156f},
                      {1.835f, 0.0f}},
                     sides + 2)),
        roundCrown(lathe({{2.05f, 0.0f}, {2.045f, 0.1f}, {2.02f, 0.142f}, {1.96f, 0.155f}, {1.88f, 0.156f},
                          {1.88f, 0.0f}},
                         sides + 2)),
        fedoraCrown(lathe({{2.03f, 0.0f}, {2.03f, 0.09f}, {2.01f, 0.13f}, {1.95f, 0.146f}, {1.875f, 0.15f},
                           {1.875f, 0.0f}},
                          sides + 2)) {}
  Shape thigh, shin, upperArm, forearm, neck;
  // Rounded shoulders, a chest and a waist; scaled flatter front to back.
  Shape torso;
  // A long coat's skirts, flaring from the waist to the knees.
  Shape skirts;
  // Domes of hats: a crown's outline from its top down to its rim, closed underneath.
  Shape cap, beanie, roundCrown, fedoraCrown;
};

const BodyShapes& body(FigureDetail detail) {
  static const BodyShapes fine(8);
  static const BodyShapes coarse(6);
  return detail == FigureDetail::Full ? fine : coarse;
}

// Where the head sits and how big it is, in the figure's own space; hats and glasses are
// placed on it.
constexpr Vec3 kHeadCentre{0.0f, 1.745f, 0.005f};
constexpr Vec3 kHeadRadii{0.125f, 0.145f, 0.135f};
// The hair's own ball, up and back of the head's, so the face stays clear below the hairline.
constexpr Vec3 kHairCentre{0.0f, 1.785f, -0.02f};
constexpr Vec3 kHairRadii{0.134f, 0.14f, 0.145f};

// Under a headband, whose colour is the accent.
constexpr Vec3 kDarkHair{0.08f, 0.06f, 0.05f};

// The store's four hats, each its own shape and colour, over the hair.
void appendWornHat(const Builder& b, const glm::mat4& head, int hat) {
  const BodyShapes& s = *b.body;
  const glm::mat4 on = glm::translate(head, Vec3(0.0f, 0.0f, -0.015f));
  switch (hat) {
    case 1: {  // a red cap with its peak forward
      const Vec3 red{0.86f, 0.12f, 0.12f};
      b.shape(s.cap, on, red);
      b.ball(on, Vec3(0.0f, 1.868f, 0.16f), Vec3(0.12f, 0.016f, 0.11f), red * 0.8f);
      break;
    }
    case 2: {  // a tall black top hat with a band
      const Vec3 black{0.07f, 0.07f, 0.09f};
      b.drum(on, Vec3(0.0f, 1.875f, 0.0f), 0.23f, 0.02f, black);
      b.drum(on, Vec3(0.0f, 1.88f, 0.0f), 0.14f, 0.31f, black);
      b.drum(on, Vec3(0.0f, 1.90f, 0.0f), 0.145f, 0.05f, Vec3(0.75f, 0.1f, 0.12f));
      break;
    }
    case 3: {  // a wide-brimmed brown hat
      const Vec3 brown{0.52f, 0.33f, 0.16f};
      b.drum(on, Vec3(0.0f, 1.87f, 0.0f), 0.31f, 0.02f, brown);
      b.shape(s.roundCrown, on, brown * 0.85f);
      break;
    }
    default: {  // a blue beanie with a white bobble
      const Vec3 blue{0.16f, 0.36f, 0.86f};
      b.shape(s.beanie, on, blue);
      b.drum(on, Vec3(0.0f, 1.83f, 0.0f), 0.161f, 0.045f, blue * 0.8f);
      b.ball(on, Vec3(0.0f, 1.99f, 0.0f), Vec3(0.045f), Vec3(0.95f));
      break;
    }
  }
}

// The store's four glasses, lenses in front of the eyes and arms back to the ears.
void appendGlasses(const Builder& b, const glm::mat4& head, int kind) {
  static constexpr std::array<Vec3, 4> kLens{{
      {0.04f, 0.04f, 0.05f},  // black shades
      {0.92f, 0.18f, 0.20f},  // red visor
      {0.95f, 0.78f, 0.18f},  // gold rounds
      {0.20f, 0.80f, 0.95f},  // blue goggles
  }};
  const Vec3 lens = kLens[static_cast<std::size_t>(kind - 1)];
  const Vec3 frame = lens * 0.7f;
  constexpr float kY = 1.77f;
  constexpr float kZ = 0.158f;
  if (kind == 2) {  // one band across both eyes
    b.box(head, Vec3(0.0f, kY, kZ), Vec3(0.26f, 0.06f, 0.025f), lens);
  } else {
    const float size = kind == 4 ? 0.09f : 0.075f;
    for (float x : {-0.058f, 0.058f}) {
      if (kind == 3) {
        b.ball(head, Vec3(x, kY, kZ), Vec3(size * 0.5f, size * 0.5f, 0.012f), lens);
      } else {
        b.box(head, Vec3(x, kY, kZ), Vec3(size, size * 0.72f, 0.022f), lens);
      }
    }
    b.box(head, Vec3(0.0f, kY + 0.01f, kZ), Vec3(0.05f, 0.014f, 0.02f), frame);
  }
  for (float x : {-0.122f, 0.122f}) b.box(head, Vec3(x, kY + 0.005f, 0.075f), Vec3(0.012f, 0.014f, 0.17f), frame);
}

// Hair in the accent colour, or none; spikes and crests flatten under a worn hat.
void appendHair(const Builder& b, const glm::mat4& head, const FigureLook& look) {
  const Vec3 hair = look.accent;
  Hair style = look.hair;
  const bool hatOn = (look.wornHat >= 1 && look.wornHat <= 4) || (look.ownHeadgear && look.hat);
  if (hatOn && (style == Hair::Spiky || style == Hair::Mohawk)) style = Hair::Short;
  switch (style) {
    case Hair::Bald: return;
    case Hair::Mohawk:
      b.ball(head, Vec3(0.0f, 1.875f, -0.03f), Vec3(0.035f, 0.09f, 0.165f), hair);
      return;
    case Hair::Headband:
      b.ball(head, kHairCentre, kHairRadii, kDarkHair);
      b.shape(cylinderShape(), block(head, Vec3(0.0f, 1.83f, -0.01f), Vec3(0.13f, 0.03f, 0.155f)), hair);
      return;
    case Hair::Spiky:
      b.ball(head, kHairCentre, kHairRadii, hair);
      for (int i = 0; i < 5; ++i) {
        const float a = -0.9f + 0.45f * static_cast<float>(i);
        glm::mat4 spike = glm::translate(head, kHairCentre + Vec3(0.0f, 0.06f, -0.02f));
        spike = glm::rotate(spike, a, Vec3(0, 0, 1));
        spike = glm::rotate(spike, -0.35f, Vec3(1, 0, 0));
        b.shape(coneShape(), block(spike, Vec3(0.0f, 0.05f, 0.0f), Vec3(0.05f, 0.09f, 0.05f)), hair);
      }
      return;
    case Hair::Long:
      b.ball(head, kHairCentre, kHairRadii, hair);
      b.ball(head, Vec3(0.0f, 1.63f, -0.1f), Vec3(0.12f, 0.19f, 0.07f), hair);
      return;
    case Hair::Short:
      b.ball(head, kHairCentre, kHairRadii, hair);
      return;
  }
}

void appendFace(const Builder& b, const glm::mat4& head, const FigureLook& look, FigureDetail detail) {
  const Vec3 dark{0.06f, 0.06f, 0.08f};
  b.ball(head, kHeadCentre, kHeadRadii, look.skin);
  if (detail == FigureDetail::Distant) return;
  const bool full = detail == FigureDetail::Full;
  if (full) b.bead(head, Vec3(0.0f, 1.738f, 0.137f), Vec3(0.018f, 0.024f, 0.022f), look.skin * 0.95f);  // nose
  for (int side : {-1, 1}) {
    const float sgn = static_cast<float>(side);
    if (full) {
      b.bead(head, Vec3(0.05f * sgn, 1.768f, 0.122f), Vec3(0.024f, 0.019f, 0.012f), Vec3(0.95f, 0.95f, 0.93f));
      b.bead(head, Vec3(0.05f * sgn, 1.767f, 0.131f), Vec3(0.012f, 0.014f, 0.007f), dark);
      b.bead(head, Vec3(0.122f * sgn, 1.745f, 0.0f), Vec3(0.02f, 0.034f, 0.028f), look.skin * 0.92f);  // ears
    } else {
      // A few pixels across: a dark eye is all that reads.
      b.box(head, Vec3(0.05f * sgn, 1.768f, 0.126f), Vec3(0.03f, 0.026f, 0.014f), dark);
    }
    // Brows: the gangs' come down towards the nose.
    glm::mat4 brow = glm::translate(head, Vec3(0.05f * sgn, 1.803f, 0.119f));
    brow = glm::rotate(brow, sgn * (look.scowl ? 0.38f : -0.08f), Vec3(0, 0, 1));
    const Vec3 browColour = look.hair == Hair::Bald       ? dark
                            : look.hair == Hair::Headband ? kDarkHair
                                                          : look.accent * 0.8f;
    b.box(brow, Vec3(0.0f), Vec3(0.054f, 0.014f, 0.016f), browColour);
  }
  b.box(head, Vec3(0.0f, 1.686f, 0.122f), Vec3(0.056f, 0.012f, 0.014f), Vec3(0.42f, 0.15f, 0.13f));  // mouth
  if (look.beard) b.ball(head, Vec3(0.0f, 1.655f, 0.07f), Vec3(0.105f, 0.07f, 0.08f), look.accent);
}

}  // namespace

void appendBox(std::vector<MeshVertex>& out, const glm::mat4& transform, Vec3 color, float surface) {
  for (const Face& f : kFaces) {
    const Vec3 v = glm::cross(f.normal, f.u);
    const Vec3 c = f.normal * 0.5f;
    const Vec3 hu = f.u * 0.5f;
    const Vec3 hv = v * 0.5f;
    quad(out,
         {apply(transform, c - hu - hv), apply(transform, c + hu - hv), apply(transform, c + hu + hv),
          apply(transform, c - hu + hv)},
         color, surface);
  }
}

void appendBox(IndexedMesh& out, const glm::mat4& transform, Vec3 color, float surface) {
  for (const Face& f : kFaces) {
    const Vec3 v = glm::cross(f.normal, f.u);
    const Vec3 c = f.normal * 0.5f;
    const Vec3 hu = f.u * 0.5f;
    const Vec3 hv = v * 0.5f;
    const std::array<Vec3, 4> corners{apply(transform, c - hu - hv), apply(transform, c + hu - hv),
                                      apply(transform, c + hu + hv), apply(transform, c - hu + hv)};
    const Vec3 n = faceNormal(corners);
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const Vec3& p : corners) out.vertices.push_back({p, n, color, surface});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
  }
}

void appendSceneryBox(std::vector<MeshVertex>& out, const SceneryBox& box) {
  const float surface = static_cast<float>(box.surface);
  if (box.max.y - box.min.y < 1e-4f) {
    const float y = box.max.y;
    quad(out, {Vec3(box.min.x, y, box.min.z), Vec3(box.min.x, y, box.max.z), Vec3(box.max.x, y, box.max.z),
               Vec3(box.max.x, y, box.min.z)},
         box.color, surface);
    return;
  }
  const Vec3 center = (box.min + box.max) * 0.5f;
  appendBox(out, glm::scale(glm::translate(glm::mat4(1.0f), center), box.max - box.min), box.color, surface);
}

void appendRing(IndexedMesh& out, Vec3 feet, float radius, Vec3 color) {
  constexpr int kSegments = 24;
  constexpr float kWidth = 0.09f;
  const Vec3 center = feet + Vec3(0.0f, 0.04f, 0.0f);  // over the shadow
  const Vec3 up{0, 1, 0};
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (int i = 0; i < kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    const Vec3 d(std::cos(a), 0, std::sin(a));
    out.vertices.push_back({center + d * radius, up, color, kPlain});
    out.vertices.push_back({center + d * (radius + kWidth), up, color, kPlain});
  }
  for (int i = 0; i < kSegments; ++i) {
    const auto in0 = base + static_cast<std::uint32_t>(2 * i);
    const auto in1 = base + static_cast<std::uint32_t>(2 * ((i + 1) % kSegments));
    // Counter-clockwise seen from above.
    out.indices.insert(out.indices.end(), {in0, in1 + 1, in0 + 1, in0, in1, in1 + 1});
  }
}

FigureDetail figureDetailAt(float distance, float height) {
  const float d = distance / std::max(1.0f, height / 1.8f);
  if (d < kFigureFullDetailReach) return FigureDetail::Full;
  return d < kFigureFaceReach ? FigureDetail::Reduced : FigureDetail::Distant;
}

void appendFigure(IndexedMesh& out, const FigureDraw& f, FigureDetail detail) {
  const FigureLook& look = f.look;
  const FigurePose& pose = f.pose;
  const BodyShapes& shapes = body(detail);
  const Builder b{out, detail == FigureDetail::Full ? &sphereShape() : &smallSphereShape(), &shapes};
  const float s = look.height / 1.8f;
  glm::mat4 base = glm::translate(glm::mat4(1.0f), f.position + Vec3(0.0f, pose.lift * s, 0.0f));
  base = glm::rotate(base, f.yawRadians, Vec3(0, 1, 0));
  if (look.onStand) {
    // A pedestal under the feet that turns with the figure: a dark drum with a light top.
    b.drum(base, Vec3(0.0f, -0.32f, 0.0f), 0.66f, 0.3f, Vec3(0.16f, 0.18f, 0.26f));
    b.drum(base, Vec3(0.0f, -0.03f, 0.0f), 0.6f, 0.03f, Vec3(0.85f, 0.72f, 0.3f));
  }
  if (look.marked) appendRing(out, f.position, 0.5f * s * std::max(1.0f, look.bulk), look.mark);
  base = glm::rotate(base, -pose.fall, Vec3(1, 0, 0));  // tipped back about the feet
  base = glm::scale(base, Vec3(s));

  const float bulk = look.bulk;
  const float depth = 0.62f * (0.5f + 0.5f * bulk);  // front to back, of the width
  const Vec3 limbScale(bulk, 1.0f, bulk);
  const Vec3 shoe = look.trousers * 0.35f;
  const Vec3 dark{0.06f, 0.06f, 0.08f};
  constexpr float kHip = 0.92f;

  // Legs from the hips: thigh, shin folding back at the knee, and the shoe.
  for (int side : {-1, 1}) {
    const bool left = side > 0;  // the figure faces +z, so its left is +x
    const Vec3 hip{0.1f * bulk * static_cast<float>(side), kHip, 0.0f};
    const float a = left ? pose.hipL : pose.hipR;
    const float knee = left ? pose.kneeL : pose.kneeR;
    glm::mat4 thigh = glm::rotate(glm::translate(base, hip), a, Vec3(1, 0, 0));
    b.shape(shapes.thigh, glm::scale(thigh, limbScale), look.trousers);
    glm::mat4 shin = glm::translate(thigh, Vec3(0.0f, -0.42f, 0.0f));
    shin = glm::rotate(shin, knee, Vec3(1, 0, 0));
    b.shape(shapes.shin, glm::scale(shin, limbScale), look.trousers);
    b.ball(shin, Vec3(0.0f, -0.44f, 0.05f), Vec3(0.075f * bulk, 0.06f, 0.15f), shoe);
  }
  b.ball(base, Vec3(0.0f, 0.93f, 0.0f), Vec3(0.185f * bulk, 0.12f, 0.185f * bulk * depth), look.trousers);

  // The upper body turns and leans from the hips.
  glm::mat4 upper = glm::translate(base, Vec3(0.0f, kHip, 0.0f));
  upper = glm::rotate(upper, pose.twist, Vec3(0, 1, 0));
  upper = glm::rotate(upper, pose.lean, Vec3(1, 0, 0));
  upper = glm::translate(upper, Vec3(0.0f, -kHip, 0.0f));
  const glm::mat4 trunk = glm::scale(upper, Vec3(bulk, 1.0f, bulk * depth));
  b.shape(shapes.torso, trunk, look.shirt);
  if (look.openJacket) {
    // The shirt under it shows in a V from the collar down.
    glm::mat4 vee = glm::translate(upper, Vec3(0.0f, 1.52f, 0.245f * bulk * depth - 0.012f));
    vee = glm::rotate(vee, 3.14159265f, Vec3(0, 0, 1));
    b.shape(coneShape(), glm::scale(vee, Vec3(0.085f * bulk, 0.36f, 0.05f)), look.undershirt);
  }
  // A coat's skirts down to the knees, or a belt where shirt meets trousers.
  if (look.coat) {
    b.shape(shapes.skirts, glm::scale(upper, Vec3(bulk, 1.0f, bulk * depth * 1.1f)), look.shirt * 0.85f);
  } else {
    b.drum(glm::scale(base, Vec3(bulk, 1.0f, bulk * depth)), Vec3(0.0f, 0.865f, 0.0f), 0.205f, 0.06f, dark);
  }

  // Arms from the shoulders, forearms folding forward at the elbow, fists at the ends.
  const Vec3 upperSleeve = look.sleeves == Sleeves::Bare ? look.skin : look.shirt;
  const Vec3 lowerSleeve = look.sleeves == Sleeves::Long ? look.shirt : look.skin;
  const float hand = 0.5f + 0.5f * bulk;
  for (int side : {-1, 1}) {
    const bool left = side > 0;  // the figure faces +z, so its left is +x
    const float sgn = static_cast<float>(side);
    const Vec3 shoulder{(0.24f * bulk + 0.075f) * sgn, 1.46f, 0.0f};
    const float a = left ? pose.shoulderL : pose.shoulderR;
    const float spread = (left ? pose.spreadL : pose.spreadR) * sgn;
    const float elbow = left ? pose.elbowL : pose.elbowR;
    glm::mat4 arm = glm::translate(upper, shoulder);
    arm = glm::rotate(arm, a, Vec3(1, 0, 0));
    arm = glm::rotate(arm, spread, Vec3(0, 0, 1));
    b.shape(shapes.upperArm, glm::scale(arm, limbScale), upperSleeve);
    glm::mat4 fore = glm::translate(arm, Vec3(0.0f, -0.30f, 0.0f));
    fore = glm::rotate(fore, -elbow, Vec3(1, 0, 0));
    b.shape(shapes.forearm, glm::scale(fore, limbScale), lowerSleeve);
    b.bead(fore, Vec3(0.0f, -0.31f, 0.005f), Vec3(0.05f, 0.056f, 0.047f) * hand, look.skin);
  }

  // Neck, head with its face, and hair or a hat.
  const float neck = 0.6f + 0.4f * bulk;
  b.shape(shapes.neck, glm::scale(glm::translate(upper, Vec3(0.0f, 1.62f, 0.0f)), Vec3(neck, 1.0f, neck)), look.skin);
  // A broad body carries a somewhat bigger head, grown about the top of the neck with
  // whatever it wears.
  const float headScale = 1.0f + 0.25f * std::max(0.0f, bulk - 1.0f);
  glm::mat4 head = glm::translate(upper, Vec3(0.0f, 1.6f, 0.0f));
  head = glm::scale(head, Vec3(headScale));
  head = glm::translate(head, Vec3(0.0f, -1.6f, 0.0f));
  appendFace(b, head, look, detail);
  appendHair(b, head, look);
  if (look.wornHat >= 1 && look.wornHat <= 4) {
    appendWornHat(b, head, look.wornHat);
  } else if (look.ownHeadgear && look.hat) {
    // A brimmed hat of its own.
    b.drum(head, Vec3(0.0f, 1.865f, -0.01f), 0.22f, 0.018f, look.accent);
    b.shape(shapes.fedoraCrown, glm::translate(head, Vec3(0.0f, 0.0f, -0.01f)), look.accent * 1.15f);
  }
  if (look.glasses >= 1 && look.glasses <= 4) appendGlasses(b, head, look.glasses);
}

namespace {

// A point of a face given by its corners (bottom-left, bottom-right, top-right, top-left).
Vec3 onFace(const std::array<Vec3, 4>& c, float u, float v) {
  const Vec3 bottom = c[0] + (c[1] - c[0]) * u;
  const Vec3 top = c[3] + (c[2] - c[3]) * u;
  return bottom + (top - bottom) * v;
}

// A pane of glass over part of a face, a little proud of it.
void pane(IndexedMesh& out, const std::array<Vec3, 4>& face, float u0, float u1, float v0, float v1, Vec3 glass) {
  const Vec3 lift = faceNormal(face) * 0.012f;
  quad(out, {onFace(face, u0, v0) + lift, onFace(face, u1, v0) + lift, onFace(face, u1, v1) + lift,
             onFace(face, u0, v1) + lift},
       glass);
}

void wheel(const Builder& b, const glm::mat4& car, Vec3 centre, float radius, float width, Vec3 tyre, Vec3 hub) {
  // The drum's axis turned from +y to across the car.
  glm::mat4 m = glm::translate(car, centre + Vec3(width * 0.5f, 0.0f, 0.0f));
  m = glm::rotate(m, 1.5707963f, Vec3(0, 0, 1));
  b.shape(cylinderShape(), glm::scale(m, Vec3(radius, width, radius)), tyre);
  m = glm::translate(car, centre + Vec3(width * 0.5f + 0.01f, 0.0f, 0.0f));
  m = glm::rotate(m, 1.5707963f, Vec3(0, 0, 1));
  b.shape(cylinderShape(), glm::scale(m, Vec3(radius * 0.55f, width + 0.02f, radius * 0.55f)), hub);
}

}  // namespace

void appendVehicle(IndexedMesh& out, const VehicleDraw& v) {
  const Builder b{out};
  glm::mat4 base = glm::translate(glm::mat4(1.0f), v.position);
  base = glm::rotate(base, v.yawRadians, Vec3(0, 1, 0));
  const Vec3 tyre{0.05f, 0.05f, 0.06f};
  if (v.wrecked) {
    // Burnt through, sat on its rims and leaning where a wheel went.
    base = glm::rotate(base, 0.06f, Vec3(0, 0, 1));
    const Vec3 char1 = v.paint * 0.12f + Vec3(0.06f, 0.05f, 0.04f);
    b.box(base, Vec3(0.0f, 0.45f, 0.0f), Vec3(1.8f, 0.6f, 4.1f), char1);
    b.box(base, Vec3(0.0f, 0.9f, -0.2f), Vec3(1.5f, 0.35f, 1.9f), Vec3(0.08f, 0.07f, 0.07f));
    for (float x : {-0.8f, 0.8f}) {
      for (float z : {-1.35f, 1.35f}) {
        wheel(b, base, Vec3(x, 0.24f, z), 0.24f, 0.16f, Vec3(0.12f, 0.11f, 0.1f), Vec3(0.2f, 0.18f, 0.16f));
      }
    }
    return;
  }
  const Vec3 glass{0.10f, 0.14f, 0.20f};
  b.box(base, Vec3(0.0f, 0.66f, 0.0f), Vec3(1.8f, 0.62f, 4.2f), v.paint);
  // Bumpers, head lamps and tail lamps.
  for (float z : {-2.12f, 2.12f}) b.box(base, Vec3(0.0f, 0.42f, z), Vec3(1.84f, 0.16f, 0.1f), Vec3(0.12f));
  for (float x : {-0.62f, 0.62f}) {
    b.box(base, Vec3(x, 0.8f, 2.1f), Vec3(0.34f, 0.12f, 0.04f), Vec3(1.0f, 0.95f, 0.78f));
    b.box(base, Vec3(x, 0.8f, -2.1f), Vec3(0.34f, 0.1f, 0.04f), Vec3(0.8f, 0.08f, 0.06f));
  }
  // The cabin, narrower at the roof, with a raked windscreen and rear window.
  const float y0 = 0.97f, y1 = 1.5f;
  const Vec3 bl(-0.8f, y0, -1.35f), br(0.8f, y0, -1.35f), fl(-0.8f, y0, 0.75f), fr(0.8f, y0, 0.75f);
  const Vec3 tbl(-0.68f, y1, -1.05f), tbr(0.68f, y1, -1.05f), tfl(-0.68f, y1, 0.2f), tfr(0.68f, y1, 0.2f);
  const auto w = [&](Vec3 p) { return apply(base, p); };
  const Vec3 cabin = v.paint * 0.92f;
  const std::array<Vec3, 4> front{w(fl), w(fr), w(tfr), w(tfl)};
  const std::array<Vec3, 4> back{w(br), w(bl), w(tbl), w(tbr)};
  const std::array<Vec3, 4> right{w(fr), w(br), w(tbr), w(tfr)};  // +x, the car's left
  const std::array<Vec3, 4> left{w(bl), w(fl), w(tfl), w(tbl)};
  for (const auto* face : {&front, &back, &right, &left}) quad(out, *face, cabin);
  quad(out, {w(tfl), w(tfr), w(tbr), w(tbl)}, cabin);
  pane(out, front, 0.07f, 0.93f, 0.12f, 0.9f, glass);
  pane(out, back, 0.08f, 0.92f, 0.15f, 0.88f, glass);
  for (const auto* side : {&right, &left}) {
    pane(out, *side, 0.08f, 0.47f, 0.14f, 0.86f, glass);
    pane(out, *side, 0.53f, 0.92f, 0.14f, 0.86f, glass);
  }
  for (float x : {-0.8f, 0.8f}) {
    for (float z : {-1.35f, 1.35f}) wheel(b, base, Vec3(x, 0.33f, z), 0.33f, 0.24f, tyre, Vec3(0.62f, 0.62f, 0.66f));
  }
}

}  // namespace cb
