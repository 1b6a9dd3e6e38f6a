#pragma once
// Soft shadows on the ground under every figure and car: a dark blob on whatever the
// scenery has under it, stretched away from the sky's light and fading as it rises.
#include <vector>

#include "engine/render/internal/body_shapes.h"
#include "engine/render/frame_view.h"
#include "engine/render/scenery.h"

namespace cb {

class ViewFrustum;

// The height of the ground under a point: the highest top of the scenery at or a little
// above the point (a foot sinks a few centimetres into a kerb).
class GroundMap {
 public:
  GroundMap() = default;
  explicit GroundMap(const Scenery& scenery);
  // `fallback` where no scenery lies under `p`.
  float heightBelow(Vec3 p, float fallback) const;

 private:
  static constexpr float kCell = 8.0f;
  struct Top {
    Vec2 min;
    Vec2 max;
    float y;
  };
  std::vector<Top> tops_;
  std::vector<std::vector<std::uint32_t>> cells_;  // tops overlapping each cell
  int columns_ = 0;
  int rows_ = 0;
  Vec2 origin_{0.0f};
};

// Opacity at the middle of a shadow on the ground, before any fade.
inline constexpr float kShadowCore = 0.45f;
// Metres above the ground at which a shadow has faded out.
inline constexpr float kShadowFadeHeight = 4.0f;

// One shadow: an ellipse of `halfSize` (across, along `yaw`'s forward) under `position` on
// `ground`, drawn out by `height` (how tall what casts it is) away from `lightDirection`.
// Colour.r carries each corner's opacity.
void appendShadow(std::vector<MeshVertex>& out, Vec3 position, float ground, Vec2 halfSize, float yaw, float height,
                  Vec3 lightDirection);
// A shadow for every figure and car of the frame (of those `view` may show, when given).
void appendBlobShadows(std::vector<MeshVertex>& out, const FrameView& frame, const GroundMap& ground,
                       Vec3 lightDirection, const ViewFrustum* view = nullptr);

}  // namespace cb
