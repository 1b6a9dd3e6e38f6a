/*
 * Builds body-part meshes by turning an outline round the y axis, then copies them transformed
 * into a shared mesh. Everything goes through lathe, which expects its profile from top to bottom:
 * both the outward normals and the triangle order depend on that direction. The fixed shapes are
 * built at first use and shared by reference, while limbShape builds a new one on each call. place
 * appends, so many parts can go into one mesh.
 */
#include "engine/render/internal/body_shapes.h"

#include <cmath>

#include <glm/mat3x3.hpp>

namespace cb {
namespace {

constexpr float kTau = 6.2831853f;

bool same(const ProfilePoint& a, const ProfilePoint& b) {
  return std::abs(a.y - b.y) < 1e-6f && std::abs(a.radius - b.radius) < 1e-6f;
}

// The outward normal of the outline at point i as (radial, up).
Vec2 profileNormal(const std::vector<ProfilePoint>& p, std::size_t i) {
  const auto tangent = [&](std::size_t from, std::size_t to) {
    const Vec2 t(p[to].radius - p[from].radius, p[to].y - p[from].y);
    const float len = glm::length(t);
    return len > 1e-8f ? t / len : Vec2(0.0f);
  };
  // A repeated point is a crease: each copy takes only the side of the outline it belongs to.
  Vec2 t(0.0f);
  if (i > 0 && !same(p[i - 1], p[i])) t += tangent(i - 1, i);
  if (i + 1 < p.size() && !same(p[i + 1], p[i])) t += tangent(i, i + 1);
  // With no usable neighbour there is no direction to turn, so the normal falls back to straight
  // up.
  if (glm::length(t) < 1e-8f) return Vec2(0.0f, 1.0f);
  t = glm::normalize(t);
  // A quarter turn of the tangent: down a straight wall t is (0, -1), which gives (1, 0), away
  // from the axis. A profile listed from bottom to top would give inward normals.
  return Vec2(-t.y, t.x);
}

}  // namespace

Shape lathe(const std::vector<ProfilePoint>& profile, int sides) {
  Shape s;
  // Too few points or sides enclose nothing; the caller gets an empty shape, which place accepts
  // and adds nothing for.
  if (profile.size() < 2 || sides < 3) return s;
  std::vector<std::uint32_t> ringStart;
  std::vector<bool> pole;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    const Vec2 n = profileNormal(profile, i);
    ringStart.push_back(static_cast<std::uint32_t>(s.positions.size()));
    if (p.radius < 1e-6f) {
      // One corner at the axis; its normal straight along it, away from the body.
      const bool top = i + 1 < profile.size() && profile[i + 1].y < p.y;
      // A flat cap has its neighbour at the same height, so the height test alone would turn a
      // cylinder's top centre downwards. A cap that starts the profile faces up, one that ends it
      // faces down.
      const bool flat = i + 1 < profile.size() && std::abs(profile[i + 1].y - p.y) < 1e-6f;
      const bool flatBelow = i > 0 && std::abs(profile[i - 1].y - p.y) < 1e-6f;
      float up = top ? 1.0f : -1.0f;
      if (flat) up = 1.0f;
      if (flatBelow) up = -1.0f;
      s.positions.emplace_back(0.0f, p.y, 0.0f);
      s.normals.emplace_back(0.0f, up, 0.0f);
      pole.push_back(true);
      continue;
    }
    pole.push_back(false);
    for (int j = 0; j < sides; ++j) {
      const float a = kTau * static_cast<float>(j) / static_cast<float>(sides);
      const float c = std::cos(a), sn = std::sin(a);
      s.positions.emplace_back(p.radius * c, p.y, p.radius * sn);
      s.normals.push_back(glm::normalize(Vec3(n.x * c, n.y, n.x * sn)));
    }
  }
  // The modulo joins the last side to the first corner of the ring, so no seam corners are stored
  // twice. A pole answers with its single corner for any j.
  const auto at = [&](std::size_t ring, int j) {
    return pole[ring] ? ringStart[ring] : ringStart[ring] + static_cast<std::uint32_t>(j % sides);
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    // The two copies of a crease have no surface between them, and two poles in a row would give
    // only slivers on the axis.
    if (same(profile[i], profile[i + 1]) || (pole[i] && pole[i + 1])) continue;
    for (int j = 0; j < sides; ++j) {
      const std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
      // Counter-clockwise seen from outside; a ring shrunk to the axis leaves one triangle.
      if (!pole[i]) s.indices.insert(s.indices.end(), {a, b, d});
      if (!pole[i + 1]) s.indices.insert(s.indices.end(), {b, c, d});
    }
  }
  return s;
}

namespace {

// The last sine is a tiny float rather than zero, but falls under lathe's pole limit, so both ends
// close in one corner. With 5 rings and 8 sides that makes 2 + 4 * 8 = 34 corners and 2 * 8 + 3 *
// 16 = 64 triangles.
Shape sphere(int rings, int sides) {
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= rings; ++i) {
    const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(rings);
    p.push_back({std::cos(a), std::sin(a)});
  }
  return lathe(p, sides);
}

}  // namespace

const Shape& sphereShape() {
  static const Shape shape = sphere(5, 8);
  return shape;
}

const Shape& smallSphereShape() {
  static const Shape shape = sphere(4, 6);
  return shape;
}

// The top ball is centred on the origin and the bottom one at y = -length, so the limb reaches
// past both joints: length 0.4 with radii 0.1 and 0.08 runs from y = 0.1 down to -0.48.
Shape limbShape(float length, float top, float bottom, int sides) {
  std::vector<ProfilePoint> p;
  // Quarter circles of each ball, joined straight between them.
  for (int i = 0; i <= 2; ++i) {
    const float a = 1.5707963f * static_cast<float>(i) / 2.0f;
    p.push_back({top * std::cos(a), top * std::sin(a)});
  }
  for (int i = 0; i <= 2; ++i) {
    const float a = 1.5707963f * static_cast<float>(i) / 2.0f;
    p.push_back({-length - bottom * std::sin(a), bottom * std::cos(a)});
  }
  return lathe(p, sides);
}

// The tip is at y = 1 and the base of radius 1 at y = 0; the doubled rim point keeps the edge
// between side and base sharp.
const Shape& coneShape() {
  static const Shape shape = lathe({{1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}}, 6);
  return shape;
}

const Shape& cylinderShape() {
  static const Shape shape =
      lathe({{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}}, 10);
  return shape;
}

void place(IndexedMesh& out, const Shape& shape, const glm::mat4& transform, Vec3 color, float surface) {
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  const glm::mat3 m(transform);
  const Vec3 t(transform[3]);
  const bool invertible = std::abs(glm::determinant(m)) > 1e-12f;
  // The inverse transpose keeps normals square to a surface scaled unevenly: stretching y by 2
  // turns (1, 1, 0) into (1, 0.5, 0) before normalising. A transform flattened to no volume has no
  // inverse, so its normals stay unturned.
  const glm::mat3 normalMatrix = invertible ? glm::transpose(glm::inverse(m)) : glm::mat3(1.0f);
  // Every frame builds thousands of these: sized once, written in place.
  out.vertices.resize(base + shape.positions.size());
  MeshVertex* v = out.vertices.data() + base;
  for (std::size_t i = 0; i < shape.positions.size(); ++i, ++v) {
    v->position = m * shape.positions[i] + t;
    const Vec3 n = normalMatrix * shape.normals[i];
    const float len2 = glm::dot(n, n);
    v->normal = len2 > 1e-16f ? n * (1.0f / std::sqrt(len2)) : Vec3(0.0f, 1.0f, 0.0f);
    v->color = color;
    v->surface = surface;
  }
  const std::size_t first = out.indices.size();
  out.indices.resize(first + shape.indices.size());
  std::uint32_t* idx = out.indices.data() + first;
  // Shape indices count from zero, so they are shifted past the vertices already in the mesh.
  for (std::uint32_t i : shape.indices) *idx++ = base + i;
}

}  // namespace cb
