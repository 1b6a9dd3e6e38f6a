#include "app/city_scenery.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/level_data.h"

namespace cb {
namespace {

constexpr float kKerb = 0.15f;
constexpr float kPavement = 2.5f;  // between the kerb and a building's wall
constexpr float kAlley = 1.6f;
constexpr float kMarkY = 0.02f;

const Vec3 kAsphalt{0.20f, 0.21f, 0.23f};
const Vec3 kPaving{0.58f, 0.57f, 0.54f};
const Vec3 kPaint{0.92f, 0.90f, 0.80f};
const Vec3 kGrass{0.30f, 0.42f, 0.24f};
const std::array<Vec3, 6> kWalls{{
    {0.78f, 0.70f, 0.58f},  // sandstone
    {0.62f, 0.34f, 0.28f},  // brick
    {0.46f, 0.52f, 0.60f},  // slate
    {0.70f, 0.72f, 0.70f},  // concrete
    {0.82f, 0.78f, 0.66f},  // cream
    {0.40f, 0.44f, 0.50f},  // steel
}};

void flat(Scenery& s, Vec2 min, Vec2 max, float y, Vec3 color, Surface surface) {
  if (max.x <= min.x || max.y <= min.y) return;
  s.boxes.push_back({Vec3(min.x, y, min.y), Vec3(max.x, y, max.y), color, surface});
}

// Dashes along one road centre, stopping short of every crossing road.
void centreLine(Scenery& s, bool alongZ, float centre, float from, float to, const std::vector<float>& crossings,
                float roadWidth, float ground) {
  constexpr float kDash = 3.0f;
  constexpr float kGap = 3.0f;
  constexpr float kHalfWidth = 0.12f;
  const float clear = roadWidth * 0.5f + 2.5f;
  // Counted, not stepped: adding 6 m to a float far from the origin can leave it unchanged.
  const double dashes = std::floor((static_cast<double>(to) - from - kDash) / (kDash + kGap)) + 1.0;
  if (!(dashes >= 1.0) || dashes > 1e6) return;
  for (int i = 0; i < static_cast<int>(dashes); ++i) {
    const float t = from + static_cast<float>(i) * (kDash + kGap);
    const bool crossing = std::any_of(crossings.begin(), crossings.end(), [&](float c) {
      return t + kDash > c - clear && t < c + clear;
    });
    if (crossing) continue;
    if (alongZ) {
      flat(s, {centre - kHalfWidth, t}, {centre + kHalfWidth, t + kDash}, ground + kMarkY, kPaint, Surface::Marking);
    } else {
      flat(s, {t, centre - kHalfWidth}, {t + kDash, centre + kHalfWidth}, ground + kMarkY, kPaint, Surface::Marking);
    }
  }
}

// Stripes across a road just before a crossing.
void zebra(Scenery& s, bool roadAlongZ, float roadCentre, float at, float roadWidth, float ground) {
  constexpr float kStripe = 0.5f;
  constexpr float kDepth = 2.2f;
  const float half = roadWidth * 0.5f - 0.6f;
  for (float u = -half; u + kStripe <= half; u += kStripe * 2.0f) {
    if (roadAlongZ) {
      flat(s, {roadCentre + u, at}, {roadCentre + u + kStripe, at + kDepth}, ground + kMarkY, kPaint,
           Surface::Marking);
    } else {
      flat(s, {at, roadCentre + u}, {at + kDepth, roadCentre + u + kStripe}, ground + kMarkY, kPaint,
           Surface::Marking);
    }
  }
}

void buildings(Scenery& s, const BlockFootprint& b, int index, float ground) {
  const Vec2 lo = b.min + Vec2(kPavement);
  const Vec2 hi = b.max - Vec2(kPavement);
  if (hi.x <= lo.x || hi.y <= lo.y || b.height <= 0.0f) return;
  const auto wall = [&](int k) { return kWalls[static_cast<std::size_t>(k) % kWalls.size()]; };
  // Two buildings per block, split along its longer side, the second lower: a skyline
  // rather than a row of equal boxes.
  const bool splitX = (hi.x - lo.x) >= (hi.y - lo.y);
  const float mid = splitX ? (lo.x + hi.x) * 0.5f : (lo.y + hi.y) * 0.5f;
  const float second = std::max(6.0f, std::round(b.height * (0.55f + 0.1f * static_cast<float>(index % 3))));
  Vec2 aMax = hi;
  Vec2 bMin = lo;
  if (splitX) {
    aMax.x = mid - kAlley * 0.5f;
    bMin.x = mid + kAlley * 0.5f;
  } else {
    aMax.y = mid - kAlley * 0.5f;
    bMin.y = mid + kAlley * 0.5f;
  }
  const float base = ground + kKerb;
  s.boxes.push_back({Vec3(lo.x, base, lo.y), Vec3(aMax.x, base + b.height, aMax.y), wall(index), Surface::Building});
  s.boxes.push_back({Vec3(bMin.x, base, bMin.y), Vec3(hi.x, base + second, hi.y), wall(index * 7 + 3),
                     Surface::Building});
  // A plant room on the taller roof breaks its outline.
  const Vec2 c = (lo + aMax) * 0.5f;
  s.boxes.push_back({Vec3(c.x - 2.5f, base + b.height, c.y - 2.0f), Vec3(c.x + 2.5f, base + b.height + 2.2f, c.y + 2.0f),
                     Vec3(0.5f, 0.5f, 0.52f), Surface::Plain});
}

// The four road looks: fresh asphalt, sun-bleached, rain-dark, and the old red-brown tar.
Vec3 asphaltFor(std::string_view material) {
  if (material == "road_2") return {0.30f, 0.29f, 0.27f};
  if (material == "road_3") return {0.12f, 0.13f, 0.16f};
  if (material == "road_4") return {0.26f, 0.17f, 0.15f};
  return kAsphalt;
}

}  // namespace

std::string roadMaterialOf(const World& world) {
  const GameObject* roads = world.findByName("Roads", true).get();
  const MeshRenderer* mesh = roads ? roads->getComponent<MeshRenderer>() : nullptr;
  return mesh ? mesh->material : std::string();
}

Scenery citySceneryFor(const CityLayout& city, std::string_view roadMaterial) {
  Scenery s;
  if (!city.valid) {
    flat(s, {-60.0f, -60.0f}, {60.0f, 60.0f}, 0.0f, kGrass, Surface::Grass);
    s.center = Vec3(0.0f);
    s.radius = 50.0f;
    return s;
  }
  const float g = city.groundHeight();
  const Vec2 min(city.boundsMin.x, city.boundsMin.z);
  const Vec2 max(city.boundsMax.x, city.boundsMax.z);
  const float margin = 400.0f;

  // Buildings first and ground last: the renderer draws in this order, and near, tall
  // things drawn first spare the ground from being shaded where it is hidden.
  const std::vector<BlockFootprint> blocks = city.blocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) buildings(s, blocks[i], static_cast<int>(i), g);
  for (const BlockFootprint& b : blocks) {
    s.boxes.push_back({Vec3(b.min.x, g, b.min.y), Vec3(b.max.x, g + kKerb, b.max.y), kPaving, Surface::Paving});
  }

  const std::vector<float> xs = city.roadCentersX();  // roads running along z
  const std::vector<float> zs = city.roadCentersZ();  // roads running along x
  for (float x : xs) centreLine(s, true, x, min.y, max.y, zs, city.roadWidth, g);
  for (float z : zs) centreLine(s, false, z, min.x, max.x, xs, city.roadWidth, g);
  const float approach = city.roadWidth * 0.5f + 0.3f;
  for (float x : xs) {
    for (float z : zs) {
      if (z - approach - 2.2f > min.y) zebra(s, true, x, z - approach - 2.2f, city.roadWidth, g);
      if (z + approach + 2.2f < max.y) zebra(s, true, x, z + approach, city.roadWidth, g);
      if (x - approach - 2.2f > min.x) zebra(s, false, z, x - approach - 2.2f, city.roadWidth, g);
      if (x + approach + 2.2f < max.x) zebra(s, false, z, x + approach, city.roadWidth, g);
    }
  }

  flat(s, min, max, g, asphaltFor(roadMaterial), Surface::Asphalt);
  // Open ground around the city, in four pieces so nothing lies under the streets.
  flat(s, {min.x - margin, min.y - margin}, {max.x + margin, min.y}, g - 0.02f, kGrass, Surface::Grass);
  flat(s, {min.x - margin, max.y}, {max.x + margin, max.y + margin}, g - 0.02f, kGrass, Surface::Grass);
  flat(s, {min.x - margin, min.y}, {min.x, max.y}, g - 0.02f, kGrass, Surface::Grass);
  flat(s, {max.x, min.y}, {max.x + margin, max.y}, g - 0.02f, kGrass, Surface::Grass);

  s.center = Vec3((min.x + max.x) * 0.5f, g, (min.y + max.y) * 0.5f);
  s.radius = std::max(max.x - min.x, max.y - min.y) * 0.5f;
  return s;
}

}  // namespace cb
