#pragma once
// The autopilot: plays the hero through the same input a player has. At the start of every
// frame, while it is on, it looks at the scene (AutopilotView), decides (AutopilotBrain)
// and writes the stick axes and button presses into Input, the way keys and fingers do; a
// press holds its button for one frame. Off, it lets go of everything it held.
//
// One per engine, made on first use and gone with the engine's world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/autopilot/autopilot_brain.h"

namespace cb {

class Engine;
class Input;
class World;

class Autopilot {
 public:
  explicit Autopilot(AutopilotSettings settings = {}) : brain_(std::move(settings)) {}

  // This engine's autopilot (off until switched on), hooked to the start of its frames.
  static Autopilot& of(Engine& engine);
  // The engine's autopilot if one was made.
  static Autopilot* find(Engine& engine);

  void setOn(bool on);
  bool on() const { return on_; }

  // One frame's look, decision and input. `input` is written; nothing else is touched.
  void step(const World& world, double time, Input& input);

  const AutopilotCommand& lastCommand() const { return last_; }
  std::int64_t presses() const { return presses_; }
  const AutopilotSettings& settings() const { return brain_.settings(); }

 private:
  void press(Input& input, const std::string& button, bool now);
  void letGo(Input& input);

  AutopilotBrain brain_;
  AutopilotCommand last_;
  bool on_ = false;
  bool letGoPending_ = false;  // switched off: release at the next frame's start
  std::int64_t presses_ = 0;
  // Buttons it holds down this frame, released at its next step.
  std::vector<std::string> held_;
};

}  // namespace cb
