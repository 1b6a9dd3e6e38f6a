#pragma once
// The scene as the autopilot sees it, the way a player reads the screen: where the hero
// stands and faces, where the living enemies are, which way the view looks, and whether
// the special attack's cover still shows over its button, and whether there is something to
// read first.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace cb {

class GameObject;
class World;
struct AutopilotSettings;

struct AutopilotView {
  bool heroFound = false;
  Vec3 heroPosition{0.0f};
  Vec3 heroForward{0.0f, 0.0f, 1.0f};
  std::vector<Vec3> enemies;               // living ones only
  Vec3 cameraForward{0.0f, 0.0f, 1.0f};    // flat and unit: where the stick's up leads
  bool specialCharged = false;
  bool waiting = false;                    // something to read covers the controls
  bool crushes = false;                    // the hero crushes by jumping
  bool hasGoal = false;                    // somewhere to go once no enemy stands
  Vec3 goal{0.0f};
  std::vector<std::size_t> shownPresses;   // which pressWhenShown buttons show, by index
  double time = 0.0;                       // game seconds
};

// Reads the view from the world; `time` is the game clock now.
AutopilotView lookAt(const World& world, const AutopilotSettings& settings, double time);

// A tagged fighter still standing: shown, not being removed, and no registered dead flag
// set or health field at 0 or below on any of its components.
bool fighterAlive(const GameObject& fighter, const AutopilotSettings& settings);

}  // namespace cb
