/*
 * Fetches an engine's settings and works out the scene's drawing scale.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"

namespace cb {

RenderSettings& RenderSettings::of(Engine& engine) { return engine.service<RenderSettings>(); }

float sceneScaleFor(Vec2 screenSize, bool highQuality) {
  constexpr float kHighPixels = 1280.0f * 720.0f;
  constexpr float kLowPixels = 960.0f * 540.0f;
  const float pixels = std::max(1.0f, screenSize.x) * std::max(1.0f, screenSize.y);
  if (!std::isfinite(pixels)) return 0.5f;
  // The root is taken because the scale applies to both sides: 1920x1080 at high quality gives
  // sqrt(0.444), about 0.67.
  const float scale = std::sqrt((highQuality ? kHighPixels : kLowPixels) / pixels);
  return std::clamp(scale, 0.5f, 1.0f);
}

}  // namespace cb
