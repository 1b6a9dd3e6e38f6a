#pragma once
// Triangles for the renderer, built on the CPU: the static scenery once, the figures and
// their shadows every frame (a handful of boxes each, so one upload beats many draw calls).
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/scenery.h"

namespace cb {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color;
  float surface;  // a Surface, or kShadowSurface; the shader picks its pattern by it
};

inline constexpr float kShadowSurface = 6.0f;

// A unit cube ([-0.5, 0.5] each way) through `transform`; the bottom face is left out
// since nothing in the game is seen from below.
void appendBox(std::vector<MeshVertex>& out, const glm::mat4& transform, Vec3 color, float surface);
// A box of the scenery; one with no height gives its top face only.
void appendSceneryBox(std::vector<MeshVertex>& out, const SceneryBox& box);
// Legs, torso, arms, head (and hat) in the figure's pose.
void appendFigure(std::vector<MeshVertex>& out, const FigureDraw& figure);
// Body, cabin and wheels of a car along its +z; a wreck is charred and crumpled.
void appendVehicle(std::vector<MeshVertex>& out, const VehicleDraw& vehicle);
inline constexpr int kVehicleBoxes = 7;
// A soft dark disc on the ground under a figure; colour.r carries its opacity.
void appendShadow(std::vector<MeshVertex>& out, Vec3 feet, float radius);
// A flat ring on the ground around `feet`, the hero's mark.
void appendRing(std::vector<MeshVertex>& out, Vec3 feet, float radius, Vec3 color);

// Boxes appendFigure draws per figure, so callers can size buffers.
inline constexpr int kFigureBoxes = 17;

}  // namespace cb
