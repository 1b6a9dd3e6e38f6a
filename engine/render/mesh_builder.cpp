#include "engine/render/internal/mesh_builder.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace cb {
namespace {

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

void quad(std::vector<MeshVertex>& out, const std::array<Vec3, 4>& c, Vec3 color, float surface) {
  Vec3 n = glm::cross(c[1] - c[0], c[3] - c[0]);
  const float len = glm::length(n);
  n = len > 1e-8f ? n / len : Vec3(0, 1, 0);
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[static_cast<std::size_t>(i)], n, color, surface});
}

glm::mat4 limb(const glm::mat4& base, Vec3 pivot, float swing, float spread, Vec3 size) {
  glm::mat4 m = glm::translate(base, pivot);
  m = glm::rotate(m, swing, Vec3(1, 0, 0));
  m = glm::rotate(m, spread, Vec3(0, 0, 1));
  m = glm::translate(m, Vec3(0, -size.y * 0.5f, 0));
  return glm::scale(m, size);
}

glm::mat4 block(const glm::mat4& base, Vec3 center, Vec3 size) {
  return glm::scale(glm::translate(base, center), size);
}

// The store's four hats, each its own shape and colour, sitting on the head (top at 1.9).
void appendWornHat(std::vector<MeshVertex>& out, const glm::mat4& base, int hat) {
  const float plain = static_cast<float>(Surface::Plain);
  switch (hat) {
    case 1: {  // a red cap with its peak forward
      const Vec3 red{0.86f, 0.12f, 0.12f};
      appendBox(out, block(base, Vec3(0.0f, 1.94f, 0.0f), Vec3(0.33f, 0.1f, 0.33f)), red, plain);
      appendBox(out, block(base, Vec3(0.0f, 1.9f, 0.22f), Vec3(0.3f, 0.03f, 0.16f)), red * 0.8f, plain);
      break;
    }
    case 2: {  // a tall black top hat with a band
      const Vec3 black{0.07f, 0.07f, 0.09f};
      appendBox(out, block(base, Vec3(0.0f, 1.91f, 0.0f), Vec3(0.46f, 0.03f, 0.46f)), black, plain);
      appendBox(out, block(base, Vec3(0.0f, 2.08f, 0.0f), Vec3(0.3f, 0.32f, 0.3f)), black, plain);
      appendBox(out, block(base, Vec3(0.0f, 1.96f, 0.0f), Vec3(0.31f, 0.05f, 0.31f)), Vec3(0.75f, 0.1f, 0.12f), plain);
      break;
    }
    case 3: {  // a wide-brimmed brown hat
      const Vec3 brown{0.52f, 0.33f, 0.16f};
      appendBox(out, block(base, Vec3(0.0f, 1.92f, 0.0f), Vec3(0.62f, 0.03f, 0.62f)), brown, plain);
      appendBox(out, block(base, Vec3(0.0f, 2.0f, 0.0f), Vec3(0.3f, 0.16f, 0.3f)), brown * 0.85f, plain);
      break;
    }
    default: {  // a blue beanie with a white bobble
      const Vec3 blue{0.16f, 0.36f, 0.86f};
      appendBox(out, block(base, Vec3(0.0f, 1.94f, 0.0f), Vec3(0.34f, 0.14f, 0.34f)), blue, plain);
      appendBox(out, block(base, Vec3(0.0f, 2.05f, 0.0f), Vec3(0.1f, 0.08f, 0.1f)), Vec3(0.95f), plain);
      break;
    }
  }
}

// The store's four glasses, in front of the eyes (the face is at z 0.15).
void appendGlasses(std::vector<MeshVertex>& out, const glm::mat4& base, int kind) {
  const float plain = static_cast<float>(Surface::Plain);
  static constexpr std::array<Vec3, 4> kLens{{
      {0.04f, 0.04f, 0.05f},  // black shades
      {0.92f, 0.18f, 0.20f},  // red visor
      {0.95f, 0.78f, 0.18f},  // gold rounds
      {0.20f, 0.80f, 0.95f},  // blue goggles
  }};
  const Vec3 lens = kLens[static_cast<std::size_t>(kind - 1)];
  if (kind == 2) {  // one band across both eyes
    appendBox(out, block(base, Vec3(0.0f, 1.77f, 0.165f), Vec3(0.3f, 0.07f, 0.03f)), lens, plain);
    return;
  }
  const float size = kind == 4 ? 0.1f : 0.085f;
  for (float x : {-0.07f, 0.07f}) {
    appendBox(out, block(base, Vec3(x, 1.77f, 0.165f), Vec3(size, size * 0.75f, 0.03f)), lens, plain);
  }
  appendBox(out, block(base, Vec3(0.0f, 1.78f, 0.165f), Vec3(0.06f, 0.015f, 0.025f)), lens * 0.7f, plain);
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

void appendRing(std::vector<MeshVertex>& out, Vec3 feet, float radius, Vec3 color) {
  constexpr int kSegments = 24;
  constexpr float kWidth = 0.09f;
  const Vec3 center = feet + Vec3(0.0f, 0.04f, 0.0f);  // over the shadow
  const Vec3 up{0, 1, 0};
  const float plain = static_cast<float>(Surface::Plain);
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
    const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const Vec3 in0 = center + d0 * radius, in1 = center + d1 * radius;
    const Vec3 out0 = center + d0 * (radius + kWidth), out1 = center + d1 * (radius + kWidth);
    // Counter-clockwise seen from above.
    out.push_back({in0, up, color, plain});
    out.push_back({out1, up, color, plain});
    out.push_back({out0, up, color, plain});
    out.push_back({in0, up, color, plain});
    out.push_back({in1, up, color, plain});
    out.push_back({out1, up, color, plain});
  }
}

void appendFigure(std::vector<MeshVertex>& out, const FigureDraw& f) {
  const FigureLook& look = f.look;
  const FigurePose& pose = f.pose;
  const float s = look.height / 1.8f;
  glm::mat4 base = glm::translate(glm::mat4(1.0f), f.position + Vec3(0.0f, pose.lift * s, 0.0f));
  base = glm::rotate(base, f.yawRadians, Vec3(0, 1, 0));
  if (look.onStand) {
    // A pedestal under the feet that turns with the figure: a dark drum with a light top.
    const float top = static_cast<float>(Surface::Plain);
    appendBox(out, block(base, Vec3(0.0f, -0.17f, 0.0f), Vec3(1.3f, 0.3f, 1.3f)), Vec3(0.16f, 0.18f, 0.26f), top);
    appendBox(out, block(base, Vec3(0.0f, -0.015f, 0.0f), Vec3(1.18f, 0.03f, 1.18f)), Vec3(0.85f, 0.72f, 0.3f), top);
  }
  if (look.marked) appendRing(out, f.position, 0.5f * s * std::max(1.0f, look.bulk), look.mark);
  base = glm::rotate(base, -pose.fall, Vec3(1, 0, 0));  // tipped back about the feet
  base = glm::scale(base, Vec3(s));

  const float bulk = look.bulk;
  const float plain = static_cast<float>(Surface::Plain);
  const Vec3 shoe = look.trousers * 0.35f;
  const Vec3 dark{0.06f, 0.06f, 0.08f};
  constexpr float kHip = 0.92f;
  constexpr float kThigh = 0.42f;

  // Legs from the hips: thigh, shin folding back at the knee, and the shoe.
  for (int side : {-1, 1}) {
    const bool left = side > 0;  // the figure faces +z, so its left is +x
    const Vec3 hip{0.12f * bulk * static_cast<float>(side), kHip, 0.0f};
    const float a = left ? pose.hipL : pose.hipR;
    const float knee = left ? pose.kneeL : pose.kneeR;
    appendBox(out, limb(base, hip, a, 0.0f, Vec3(0.2f * bulk, kThigh, 0.24f)), look.trousers, plain);
    glm::mat4 shin = glm::translate(base, hip);
    shin = glm::rotate(shin, a, Vec3(1, 0, 0));
    shin = glm::translate(shin, Vec3(0.0f, -kThigh, 0.0f));
    shin = glm::rotate(shin, knee, Vec3(1, 0, 0));
    appendBox(out, block(shin, Vec3(0.0f, -0.2f, 0.0f), Vec3(0.19f * bulk, 0.4f, 0.22f)), look.trousers, plain);
    appendBox(out, block(shin, Vec3(0.0f, -0.43f, 0.05f), Vec3(0.22f * bulk, 0.12f, 0.34f)), shoe, plain);
  }
  // The upper body turns and leans from the hips.
  glm::mat4 upper = glm::translate(base, Vec3(0.0f, kHip, 0.0f));
  upper = glm::rotate(upper, pose.twist, Vec3(0, 1, 0));
  upper = glm::rotate(upper, pose.lean, Vec3(1, 0, 0));
  upper = glm::translate(upper, Vec3(0.0f, -kHip, 0.0f));
  // Torso, with a belt where shirt meets trousers, or a coat's skirts down to the knees.
  appendBox(out, block(upper, Vec3(0.0f, 1.2f, 0.0f), Vec3(0.5f * bulk, 0.62f, 0.3f * bulk)), look.shirt, plain);
  if (look.coat) {
    appendBox(out, block(upper, Vec3(0.0f, 0.68f, -0.01f), Vec3(0.54f * bulk, 0.46f, 0.34f * bulk)), look.shirt * 0.85f,
              plain);
  } else {
    appendBox(out, block(base, Vec3(0.0f, 0.9f, 0.0f), Vec3(0.48f * bulk, 0.08f, 0.28f * bulk)), dark, plain);
  }
  // Arms from the shoulders, forearms folding forward at the elbow.
  for (int side : {-1, 1}) {
    const bool left = side > 0;  // the figure faces +z, so its left is +x
    const float sgn = static_cast<float>(side);
    const Vec3 shoulder{(0.25f * bulk + 0.09f) * sgn, 1.48f, 0.0f};
    const float a = left ? pose.shoulderL : pose.shoulderR;
    const float spread = (left ? pose.spreadL : pose.spreadR) * sgn;
    const float elbow = left ? pose.elbowL : pose.elbowR;
    appendBox(out, limb(upper, shoulder, a, spread, Vec3(0.16f * bulk, 0.42f, 0.18f)), look.shirt, plain);
    glm::mat4 fore = glm::translate(upper, shoulder);
    fore = glm::rotate(fore, a, Vec3(1, 0, 0));
    fore = glm::rotate(fore, spread, Vec3(0, 0, 1));
    fore = glm::translate(fore, Vec3(0.0f, -0.42f, 0.0f));
    fore = glm::rotate(fore, -elbow, Vec3(1, 0, 0));
    appendBox(out, block(fore, Vec3(0.0f, -0.14f, 0.0f), Vec3(0.14f * bulk, 0.28f, 0.16f)), look.skin, plain);
  }
  // Head, eyes facing forward (+z), and hair or a hat.
  appendBox(out, block(upper, Vec3(0.0f, 1.55f, 0.0f), Vec3(0.14f, 0.08f, 0.14f)), look.skin, plain);
  appendBox(out, block(upper, Vec3(0.0f, 1.74f, 0.0f), Vec3(0.3f, 0.32f, 0.3f)), look.skin, plain);
  for (float x : {-0.07f, 0.07f}) {
    appendBox(out, block(upper, Vec3(x, 1.77f, 0.15f), Vec3(0.06f, 0.05f, 0.02f)), dark, plain);
  }
  if (look.wornHat >= 1 && look.wornHat <= 4) {
    appendWornHat(out, upper, look.wornHat);
  } else if (look.ownHeadgear && look.hat) {
    appendBox(out, block(upper, Vec3(0.0f, 1.93f, 0.0f), Vec3(0.34f, 0.1f, 0.34f)), look.accent, plain);
  } else if (look.ownHeadgear) {
    appendBox(out, block(upper, Vec3(0.0f, 1.91f, -0.02f), Vec3(0.32f, 0.06f, 0.32f)), look.accent, plain);
  }
  if (look.glasses >= 1 && look.glasses <= 4) appendGlasses(out, upper, look.glasses);
}

void appendVehicle(std::vector<MeshVertex>& out, const VehicleDraw& v) {
  glm::mat4 base = glm::translate(glm::mat4(1.0f), v.position);
  base = glm::rotate(base, v.yawRadians, Vec3(0, 1, 0));
  const float plain = static_cast<float>(Surface::Plain);
  const Vec3 tyre{0.05f, 0.05f, 0.06f};
  if (v.wrecked) {
    // Burnt through, sat on its rims and leaning where a wheel went.
    base = glm::rotate(base, 0.06f, Vec3(0, 0, 1));
    const Vec3 char1 = v.paint * 0.12f + Vec3(0.06f, 0.05f, 0.04f);
    appendBox(out, block(base, Vec3(0.0f, 0.45f, 0.0f), Vec3(1.8f, 0.6f, 4.1f)), char1, plain);
    appendBox(out, block(base, Vec3(0.0f, 0.9f, -0.2f), Vec3(1.5f, 0.35f, 1.9f)), Vec3(0.08f, 0.07f, 0.07f), plain);
  } else {
    appendBox(out, block(base, Vec3(0.0f, 0.65f, 0.0f), Vec3(1.8f, 0.7f, 4.2f)), v.paint, plain);
    appendBox(out, block(base, Vec3(0.0f, 1.25f, -0.25f), Vec3(1.6f, 0.5f, 2.1f)), v.paint * 0.9f, plain);
    // Glass all round the cabin, darker than the paint.
    appendBox(out, block(base, Vec3(0.0f, 1.26f, -0.25f), Vec3(1.62f, 0.36f, 1.9f)), Vec3(0.12f, 0.16f, 0.22f), plain);
  }
  for (float x : {-0.82f, 0.82f}) {
    for (float z : {-1.35f, 1.35f}) {
      appendBox(out, block(base, Vec3(x, 0.32f, z), Vec3(0.24f, 0.64f, 0.64f)), tyre, plain);
    }
  }
}

void appendShadow(std::vector<MeshVertex>& out, Vec3 feet, float radius) {
  constexpr int kSegments = 14;
  const Vec3 center = feet + Vec3(0.0f, 0.03f, 0.0f);
  const Vec3 up{0, 1, 0};
  const Vec3 core{0.42f, 0, 0};
  const Vec3 rim{0.0f, 0, 0};
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
    const Vec3 p0 = center + Vec3(std::cos(a0), 0, std::sin(a0)) * radius;
    const Vec3 p1 = center + Vec3(std::cos(a1), 0, std::sin(a1)) * radius;
    // Counter-clockwise seen from above.
    out.push_back({center, up, core, kShadowSurface});
    out.push_back({p1, up, rim, kShadowSurface});
    out.push_back({p0, up, rim, kShadowSurface});
  }
}

}  // namespace cb
