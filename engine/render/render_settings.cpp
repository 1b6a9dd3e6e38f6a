#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace cb {

std::string RenderSettings::skybox = "default";

float sceneScaleFor(Vec2 screenSize, bool highQuality) {
  constexpr float kHighPixels = 1280.0f * 720.0f;
  constexpr float kLowPixels = 960.0f * 540.0f;
  const float pixels = std::max(1.0f, screenSize.x) * std::max(1.0f, screenSize.y);
  if (!std::isfinite(pixels)) return 0.5f;
  const float scale = std::sqrt((highQuality ? kHighPixels : kLowPixels) / pixels);
  return std::clamp(scale, 0.5f, 1.0f);
}

}  // namespace cb
