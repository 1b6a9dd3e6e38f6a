#include "engine/render/internal/blob_shadows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/mesh_builder.h"
#include "engine/render/internal/view_frustum.h"

namespace cb {
namespace {

constexpr float kSink = 0.25f;  // how far a top may stand above the point and still be its ground

}  // namespace

GroundMap::GroundMap(const Scenery& scenery) {
  if (scenery.boxes.empty()) return;
  Vec2 lo(1e30f), hi(-1e30f);
  for (const SceneryBox& b : scenery.boxes) {
    if (!std::isfinite(b.max.y) || !std::isfinite(b.min.x) || !std::isfinite(b.max.x) || !std::isfinite(b.min.z) ||
        !std::isfinite(b.max.z)) {
      continue;
    }
    tops_.push_back({Vec2(b.min.x, b.min.z), Vec2(b.max.x, b.max.z), b.max.y});
    lo = glm::min(lo, tops_.back().min);
    hi = glm::max(hi, tops_.back().max);
  }
  if (tops_.empty()) return;
  origin_ = lo;
  // A city of a few hundred metres; the grid stays small even for a much larger one.
  columns_ = std::clamp(static_cast<int>((hi.x - lo.x) / kCell) + 1, 1, 512);
  rows_ = std::clamp(static_cast<int>((hi.y - lo.y) / kCell) + 1, 1, 512);
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
  const auto column = [&](float x) { return std::clamp(static_cast<int>((x - origin_.x) / kCell), 0, columns_ - 1); };
  const auto row = [&](float z) { return std::clamp(static_cast<int>((z - origin_.y) / kCell), 0, rows_ - 1); };
  for (std::size_t i = 0; i < tops_.size(); ++i) {
    const Top& t = tops_[i];
    for (int r = row(t.min.y); r <= row(t.max.y); ++r) {
      for (int c = column(t.min.x); c <= column(t.max.x); ++c) {
        cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)].push_back(
            static_cast<std::uint32_t>(i));
      }
    }
  }
}

float GroundMap::heightBelow(Vec3 p, float fallback) const {
  if (cells_.empty() || !std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(p.y)) return fallback;
  const float cx = (p.x - origin_.x) / kCell, cz = (p.z - origin_.y) / kCell;
  if (cx < 0.0f || cz < 0.0f || cx >= static_cast<float>(columns_) || cz >= static_cast<float>(rows_)) return fallback;
  const auto& cell = cells_[static_cast<std::size_t>(cz) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(cx)];
  bool found = false;
  float best = 0.0f;
  for (std::uint32_t i : cell) {
    const Top& t = tops_[i];
    if (p.x < t.min.x || p.x > t.max.x || p.z < t.min.y || p.z > t.max.y || t.y > p.y + kSink) continue;
    if (!found || t.y > best) best = t.y;
    found = true;
  }
  return found ? best : fallback;
}

void appendShadow(std::vector<MeshVertex>& out, Vec3 position, float ground, Vec2 halfSize, float yaw, float height,
                  Vec3 lightDirection) {
  const float above = std::max(0.0f, position.y - ground);
  const float fade = 1.0f - above / kShadowFadeHeight;
  if (!(fade > 0.0f)) return;
  // Drawn out on the ground away from the light, as far as half of what casts it would
  // reach; a low sun's long shadow is held to a blob's length.
  Vec2 away(-lightDirection.x, -lightDirection.z);
  const float rise = std::max(lightDirection.y, 0.2f);
  away *= 0.5f * height / rise;
  const float reach = glm::length(away);
  const float most = 0.9f * height;
  if (reach > most) away *= most / reach;
  const Vec2 awayDir = reach > 1e-6f ? glm::normalize(away) : Vec2(0.0f);
  // A risen caster's shadow spreads wider and paler.
  halfSize *= 1.0f + 0.3f * above;
  const float c = std::cos(yaw), s = std::sin(yaw);
  const Vec2 across(c, -s), along(s, c);  // the caster's right and forward on the ground
  const Vec3 centre(position.x, ground + 0.03f, position.z);
  const Vec3 up{0, 1, 0};
  const auto at = [&](float a, float scale) {
    const Vec2 u = (across * std::cos(a) * halfSize.x + along * std::sin(a) * halfSize.y) * scale;
    const Vec2 unit = glm::length(u) > 1e-6f ? glm::normalize(u) : Vec2(0.0f);
    const Vec2 p = u + away * (0.5f + 0.5f * glm::dot(unit, awayDir) * scale);
    return centre + Vec3(p.x, 0.0f, p.y);
  };
  const Vec3 core(kShadowCore * fade, 0, 0), middle(kShadowCore * fade * 0.7f, 0, 0), rim(0.0f);
  const Vec3 mid = centre + Vec3(away.x, 0.0f, away.y) * 0.5f;
  constexpr int kSegments = 16;
  constexpr float kInner = 0.55f;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
    const Vec3 i0 = at(a0, kInner), i1 = at(a1, kInner), o0 = at(a0, 1.0f), o1 = at(a1, 1.0f);
    // Counter-clockwise seen from above, whichever way the caster faces.
    const bool flip = glm::cross(i1 - mid, i0 - mid).y < 0.0f;
    auto tri = [&](Vec3 p, Vec3 cp, Vec3 q, Vec3 cq, Vec3 r, Vec3 cr) {
      out.push_back({p, up, cp, kShadowSurface});
      if (flip) {
        out.push_back({r, up, cr, kShadowSurface});
        out.push_back({q, up, cq, kShadowSurface});
      } else {
        out.push_back({q, up, cq, kShadowSurface});
        out.push_back({r, up, cr, kShadowSurface});
      }
    };
    tri(mid, core, i1, middle, i0, middle);
    tri(i0, middle, i1, middle, o1, rim);
    tri(i0, middle, o1, rim, o0, rim);
  }
}

void appendBlobShadows(std::vector<MeshVertex>& out, const FrameView& frame, const GroundMap& ground,
                       Vec3 lightDirection, const ViewFrustum* view) {
  for (const VehicleDraw& v : frame.vehicles) {
    if (view && !view->mayShow(v.position, 3.5f)) continue;
    appendShadow(out, v.position, ground.heightBelow(v.position, v.position.y), Vec2(1.15f, 2.35f), v.yawRadians, 1.5f,
                 lightDirection);
  }
  for (const FigureDraw& f : frame.figures) {
    if (view && !view->mayShow(f.position, 1.5f * f.look.height)) continue;
    const float r = 0.42f * f.look.height / 1.8f * std::max(1.0f, f.look.bulk);
    // The drawn feet rise with a pose's lift (a leap) though the object stays on the ground.
    Vec3 under = f.position;
    under.y += std::max(0.0f, f.pose.lift) * f.look.height / 1.8f;
    // A fighter tipped back lies along the street behind his feet, and casts little length.
    const float lying = std::sin(std::clamp(f.pose.fall, 0.0f, 1.5707963f));
    const Vec3 back(-std::sin(f.yawRadians), 0.0f, -std::cos(f.yawRadians));
    under += back * (0.45f * f.look.height * lying);
    const Vec2 size(r, r + 0.45f * f.look.height * lying);
    const float tall = f.look.height * std::max(0.2f, 1.0f - lying);
    appendShadow(out, under, ground.heightBelow(f.position, f.position.y), size, f.yawRadians, tall, lightDirection);
  }
}

}  // namespace cb
