/*
 * Maps a sky's name to a fixed set of colours, light and fog, comparing names exactly and falling
 * through to the day values.
 */
#include "engine/render/sky_palette.h"

namespace cb {

SkyPalette skyPalette(std::string_view name) {
  if (name == "sky_dusk") {
    // The values are matched by position to SkyPalette's fields, so reordering those fields means
    // reordering every return here. The light direction is normalised here, so its numbers need
    // not have unit length.
    return {{0.22f, 0.20f, 0.45f}, {0.98f, 0.58f, 0.36f}, glm::normalize(Vec3(-0.7f, 0.35f, 0.4f)),
            {1.00f, 0.72f, 0.50f}, {0.30f, 0.26f, 0.36f}, 260.0f, 0.55f, {0.30f, 0.28f, 0.30f}};
  }
  if (name == "sky_storm") {
    return {{0.20f, 0.23f, 0.28f}, {0.52f, 0.56f, 0.60f}, glm::normalize(Vec3(0.3f, 0.9f, 0.2f)),
            {0.62f, 0.66f, 0.72f}, {0.34f, 0.37f, 0.42f}, 190.0f, 0.25f, {0.30f, 0.30f, 0.32f}};
  }
  if (name == "sky_night") {
    return {{0.01f, 0.02f, 0.07f}, {0.10f, 0.14f, 0.28f}, glm::normalize(Vec3(0.4f, 0.8f, -0.3f)),
            {0.36f, 0.42f, 0.62f}, {0.14f, 0.16f, 0.24f}, 230.0f, 1.0f, {0.62f, 0.60f, 0.62f}};
  }
  // "sky_day", and anything the renderer does not know.
  return {{0.20f, 0.45f, 0.85f}, {0.72f, 0.84f, 0.96f}, glm::normalize(Vec3(0.45f, 0.8f, 0.35f)),
          {1.00f, 0.96f, 0.88f}, {0.42f, 0.46f, 0.54f}, 340.0f, 0.0f, {0.16f, 0.16f, 0.16f}};
}

}  // namespace cb
