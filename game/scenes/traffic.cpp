#include "game/scenes/traffic.h"

#include <string>

#include "engine/character/mini_map_item.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/navmesh_movement_traffic.h"
#include "game/gameplay/level_data.h"

namespace cb {
namespace {

constexpr int kCarsPerRoute = 2;
const Vec3 kCarSize(2.0f, 1.5f, 4.2f);

void carBody(GameObject& o) {
  auto& box = o.addComponent<BoxCollider>();
  box.size = kCarSize;
  box.center = Vec3(0.0f, kCarSize.y * 0.5f, 0.0f);
}

// A loop around a rectangle of road centre lines, its corners and the middles of its sides.
std::vector<Vec3> loop(float x0, float z0, float x1, float z1, float y) {
  const float xm = (x0 + x1) * 0.5f;
  const float zm = (z0 + z1) * 0.5f;
  return {{x0, y, z0}, {xm, y, z0}, {x1, y, z0}, {x1, y, zm}, {x1, y, z1}, {xm, y, z1}, {x0, y, z1}, {x0, y, zm}};
}

}  // namespace

TrafficScene buildTraffic(World& world, const CityLayout& city) {
  TrafficScene scene;
  if (!city.valid) return scene;
  const std::vector<float> xs = city.roadCentersX();
  const std::vector<float> zs = city.roadCentersZ();
  if (xs.size() < 3 || zs.size() < 3) return scene;
  const float y = city.groundHeight();
  const std::size_t midX = xs.size() / 2;
  const std::size_t midZ = zs.size() / 2;

  GameObject& wreck = world.createTemplate("CarWreck");
  wreck.setTag("Wreck");  // what is left of a car: it burns and stays, and no blow takes it again
  carBody(wreck);
  scene.wreck = wreck.ref();

  // The inner ring and the four quarters of the ward, each driven by two cars.
  const std::vector<std::vector<Vec3>> loops{
      loop(xs[1], zs[1], xs[xs.size() - 2], zs[zs.size() - 2], y),
      loop(xs.front(), zs.front(), xs[midX], zs[midZ], y),
      loop(xs[midX], zs.front(), xs.back(), zs[midZ], y),
      loop(xs.back(), zs.back(), xs[midX], zs[midZ], y),
      loop(xs[midX], zs.back(), xs.front(), zs[midZ], y),
  };
  ObjectRef root = world.createObject("Traffic").ref();
  int carNumber = 0;
  for (std::size_t r = 0; r < loops.size(); ++r) {
    const std::vector<Vec3>& points = loops[r];
    for (int c = 0; c < kCarsPerRoute; ++c) {
      // Spread along the loop. Each car's route starts at the point ahead of where it
      // stands, so it sets off forwards instead of turning back to the loop's first point.
      const std::size_t at = static_cast<std::size_t>(c) * points.size() / kCarsPerRoute;
      GameObject& route = world.createObject("Route" + std::to_string(r) + "_" + std::to_string(c), root);
      for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& point = world.createObject("Waypoint" + std::to_string(i), route.ref());
        point.transform().setPosition(points[(at + 1 + i) % points.size()]);
      }
      scene.routes.push_back(route.ref());

      GameObject& car = world.createObject("TrafficCar" + std::to_string(carNumber++), root);
      car.setTag("Car");
      car.transform().setPosition(points[at]);
      carBody(car);
      // A mover, not a piece of the street: walkers are pushed out of buildings, never
      // shoved about by a car driving through them.
      car.addComponent<Rigidbody>().isKinematic = true;
      auto& agent = car.addComponent<NavMeshAgent>();
      agent.speed = 7.0f;
      agent.acceleration = 5.0f;
      agent.angularSpeed = 150.0f;
      agent.radius = 1.2f;
      agent.height = kCarSize.y;
      auto& traffic = car.addComponent<NavMeshMovementTraffic>();
      traffic.MovingPoints = route.ref();
      traffic.wreck = wreck.ref();
      car.addComponent<MiniMapItem>().kind = "car";
      scene.cars.push_back(car.ref());
    }
  }
  return scene;
}

}  // namespace cb
