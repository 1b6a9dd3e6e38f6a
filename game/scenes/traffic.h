#pragma once
// The gameplay scene's traffic: cars on closed loops of waypoints along the city's roads,
// two to a loop, each naming the wreck it leaves when a blow destroys it.
#include <vector>

#include "engine/core/ref.h"

namespace cb {

class World;
struct CityLayout;

struct TrafficScene {
  std::vector<ObjectRef> routes;  // one per car: its children are the waypoints, in driving order
  std::vector<ObjectRef> cars;
  ObjectRef wreck;  // the template every car leaves behind
};

TrafficScene buildTraffic(World& world, const CityLayout& city);

}  // namespace cb
