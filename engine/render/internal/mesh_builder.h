#pragma once
// Triangles for the renderer, built on the CPU: the static scenery once, the figures and
// cars every frame (a few dozen round parts each, so one upload beats many draw calls).
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/internal/body_shapes.h"
#include "engine/render/frame_view.h"
#include "engine/render/scenery.h"

namespace cb {

inline constexpr float kShadowSurface = 6.0f;

// A unit cube ([-0.5, 0.5] each way) through `transform`; the bottom face is left out
// since nothing in the game is seen from below.
void appendBox(std::vector<MeshVertex>& out, const glm::mat4& transform, Vec3 color, float surface);
void appendBox(IndexedMesh& out, const glm::mat4& transform, Vec3 color, float surface);
// A box of the scenery; one with no height gives its top face only.
void appendSceneryBox(std::vector<MeshVertex>& out, const SceneryBox& box);
// How finely a figure is built: near the eye round and with the whole face; further off in
// fewer triangles with only dark eyes, brows and a mouth; far away with a bare face (eyes,
// nose and ears smaller than a pixel).
enum class FigureDetail { Full, Reduced, Distant };
// Metres from the eye (of a 1.8 m figure; a taller one reaches further) where each ends.
inline constexpr float kFigureFullDetailReach = 5.5f;
inline constexpr float kFigureFaceReach = 22.0f;
FigureDetail figureDetailAt(float distance, float height);

// A jointed figure in its pose: rounded limbs, hands and shoes, a head with a face, its
// hair or hat and whatever the store dressed it in.
void appendFigure(IndexedMesh& out, const FigureDraw& figure, FigureDetail detail = FigureDetail::Full);
// Body, cabin with its windows, lights and round wheels of a car along its +z; a wreck is
// charred and crumpled.
void appendVehicle(IndexedMesh& out, const VehicleDraw& vehicle);
// A flat ring on the ground around `feet`, the hero's mark.
void appendRing(IndexedMesh& out, Vec3 feet, float radius, Vec3 color);

// Rough vertex counts of one figure and one car, so callers can size buffers.
inline constexpr int kFigureVertices = 1400;
inline constexpr int kVehicleVertices = 400;

}  // namespace cb
