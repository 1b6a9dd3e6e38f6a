#include "engine/render/internal/overhead_bars.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace cb {

glm::mat4 viewProjectionOf(const CameraPose& camera, Vec2 screenSize) {
  const float aspect = std::max(1.0f, screenSize.x) / std::max(1.0f, screenSize.y);
  // The field of view is the vertical one of a landscape screen; held upright, a phone keeps
  // it across instead, so the fighters beside the hero stay in view.
  float fov = glm::radians(camera.fovDegrees);
  const Vec2 frameSize = camera.frame.size();
  const bool framed = camera.framed && frameSize.x > 1e-3f && frameSize.y > 1e-3f && frameSize.y <= 1.0f;
  if (framed) {
    // The field of view is the frame's: the whole screen sees as much more as it is taller.
    fov = 2.0f * std::atan(std::tan(fov * 0.5f) / frameSize.y);
  } else if (aspect < 1.0f) {
    fov = 2.0f * std::atan(std::tan(fov * 0.5f) / aspect);
  }
  glm::mat4 projection = glm::perspective(fov, aspect, kNearPlane, kFarPlane);
  if (framed) {
    // Off centre: the view's middle moves to the frame's, in the screen's -1..1 units.
    glm::mat4 shift(1.0f);
    shift[3][0] = camera.frame.center().x * 2.0f - 1.0f;
    shift[3][1] = camera.frame.center().y * 2.0f - 1.0f;
    projection = shift * projection;
  }
  Vec3 eye = camera.eye;
  if (glm::length(camera.target - eye) < 1e-3f) eye += Vec3(0.0f, 0.0f, -1.0f);
  return projection * glm::lookAt(eye, camera.target, Vec3(0.0f, 1.0f, 0.0f));
}

bool segmentHitsBox(const Vec3& from, const Vec3& to, const SceneryBox& box) {
  // Slabs: the part of the segment inside each pair of faces, narrowed axis by axis.
  float enter = 0.0f, leave = 1.0f;
  const Vec3 d = to - from;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-6f) {
      if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
      continue;
    }
    float a = (box.min[axis] - from[axis]) / d[axis];
    float b = (box.max[axis] - from[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  return true;
}

namespace {

bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool coversHud(const Rect& bar, const std::vector<UiDraw>& hud) {
  for (const UiDraw& d : hud) {
    if (d.kind == UiDrawKind::Rect && d.color.a > 0.05f && overlaps(bar, d.rect)) return true;
  }
  return false;
}

bool hidden(const Vec3& eye, const Vec3& head, const std::vector<SceneryBox>& occluders) {
  for (const SceneryBox& b : occluders) {
    if (segmentHitsBox(eye, head, b)) return true;
  }
  return false;
}

}  // namespace

std::vector<UiDraw> overheadBars(const FrameView& frame, const std::vector<SceneryBox>& occluders,
                                 const std::vector<UiDraw>& hud) {
  struct Placed {
    float depth;
    Vec2 center;
    float width;
    float health;
  };
  const glm::mat4 vp = viewProjectionOf(frame.camera, frame.screenSize);
  // Bars keep a size that reads on a phone: a share of the screen's shorter side, shrinking a
  // little with distance but never below a legible minimum.
  const float unit = std::min(frame.screenSize.x, frame.screenSize.y) / 720.0f;
  std::vector<Placed> placed;
  for (const FigureDraw& f : frame.figures) {
    if (!(f.health >= 0.0f)) continue;
    const Vec3 head = f.position + Vec3(0.0f, f.look.height + 0.35f, 0.0f);
    const glm::vec4 clip = vp * glm::vec4(head, 1.0f);
    if (clip.w <= kNearPlane) continue;
    const Vec3 ndc = Vec3(clip) / clip.w;
    if (std::abs(ndc.x) > 1.1f || std::abs(ndc.y) > 1.1f) continue;
    if (!occluders.empty() && hidden(frame.camera.eye, head, occluders)) continue;
    const Vec2 center((ndc.x * 0.5f + 0.5f) * frame.screenSize.x, (ndc.y * 0.5f + 0.5f) * frame.screenSize.y);
    const float width = std::clamp(900.0f / clip.w, 44.0f, 110.0f) * unit;
    placed.push_back({clip.w, center, width, std::clamp(f.health, 0.0f, 1.0f)});
  }
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
  std::vector<UiDraw> out;
  out.reserve(placed.size() * 2);
  for (const Placed& p : placed) {
    const float h = std::max(5.0f, p.width * 0.11f);
    const Rect whole{p.center - Vec2(p.width * 0.5f + 2.0f, h * 0.5f + 2.0f), p.center + Vec2(p.width * 0.5f + 2.0f, h * 0.5f + 2.0f)};
    if (coversHud(whole, hud)) continue;
    UiDraw back;
    back.rect = {p.center - Vec2(p.width * 0.5f + 2.0f, h * 0.5f + 2.0f), p.center + Vec2(p.width * 0.5f + 2.0f, h * 0.5f + 2.0f)};
    back.color = Vec4(0.05f, 0.05f, 0.07f, 0.8f);
    out.push_back(back);
    UiDraw bar;
    bar.rect = {p.center - Vec2(p.width * 0.5f, h * 0.5f), p.center + Vec2(p.width * 0.5f, h * 0.5f)};
    // Green when fresh, through yellow, to red when nearly down.
    bar.color = Vec4(std::min(1.0f, 2.0f * (1.0f - p.health)), std::min(1.0f, 2.0f * p.health) * 0.85f, 0.12f, 1.0f);
    bar.fill = p.health;
    if (bar.fill > 0.0f) out.push_back(bar);
  }
  return out;
}

}  // namespace cb
