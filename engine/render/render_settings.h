#pragma once
// Scene-wide look an engine's renderer reads: the sky material by name. Each engine has its
// own (RenderSettings::of).
#include <string>

#include "engine/core/math.h"

namespace cb {

class Engine;

struct RenderSettings {
  std::string skybox = "default";
  static RenderSettings& of(Engine& engine);
};

// The share of the screen the 3D scene is drawn at: as much as keeps it within the pixels
// of a 1280x720 picture at the high quality (a 960x540 one at the low), never below half,
// so a tall phone costs what a small window does. The interface stays at full resolution.
float sceneScaleFor(Vec2 screenSize, bool highQuality);

}  // namespace cb
