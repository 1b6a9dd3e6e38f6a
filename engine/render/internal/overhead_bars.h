#pragma once
// Health bars floating over the figures that carry one, laid out in screen pixels so they
// stay readable at any distance, and the camera projection the renderer shares with them.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/scenery.h"

namespace cb {

inline constexpr float kNearPlane = 0.3f;
inline constexpr float kFarPlane = 700.0f;

// A portrait screen keeps the camera's field of view across its width; a framed view fits
// its field of view to the frame and centres on it.
glm::mat4 viewProjectionOf(const CameraPose& camera, Vec2 screenSize);

// A backing and a filled bar over each figure with a health of 0..1 in front of the camera,
// farthest first so nearer bars cover farther ones. A figure whose head a box of
// `occluders` hides from the eye shows none, and neither does a bar that would cover any
// of the interface's rects in `hud`: the HUD is never drawn over, nor seen through.
std::vector<UiDraw> overheadBars(const FrameView& frame, const std::vector<SceneryBox>& occluders = {},
                                 const std::vector<UiDraw>& hud = {});

// Whether the segment from `from` to `to` passes through the box (touching counts).
bool segmentHitsBox(const Vec3& from, const Vec3& to, const SceneryBox& box);

}  // namespace cb
