#pragma once
// Round shapes the figures and cars are made of, each built once and placed many times:
// a part of a body is one of these through its own transform and colour.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/math.h"

namespace cb {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color;
  float surface;  // a Surface, or kShadowSurface; the shader picks its pattern by it
};

// Vertices with the triangles that join them: a round part shares each corner among up to
// six triangles, so a software rasteriser shades it once instead of six times.
struct IndexedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// A shape in its own space, normals smooth unless a profile repeats a point (a crease).
struct Shape {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::uint32_t> indices;
};

// One point of the outline a lathe turns about +y, listed from the top down.
struct ProfilePoint {
  float y;
  float radius;
};

// A closed surface of revolution about +y; a profile should start and end at radius 0.
Shape lathe(const std::vector<ProfilePoint>& profile, int sides);

// Shapes shared by every figure.
const Shape& sphereShape();       // radius 1 about the origin
const Shape& smallSphereShape();  // the same in fewer triangles, for parts a few pixels across
// A rounded limb hanging from its joint at the origin down to -length: a ball at each end
// (radius `top` and `bottom`) joined by a tapered side.
Shape limbShape(float length, float top, float bottom, int sides = 8);
const Shape& coneShape();      // tip at y 1, base radius 1 at y 0
const Shape& cylinderShape();  // radius 1, y 0 to 1, flat ends

// `shape` through `transform` in `color`; normals follow the transform's inverse transpose,
// so a squashed sphere still shades round.
void place(IndexedMesh& out, const Shape& shape, const glm::mat4& transform, Vec3 color, float surface);

}  // namespace cb
