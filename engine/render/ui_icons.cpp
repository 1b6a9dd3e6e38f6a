#include "engine/render/internal/ui_icons.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cb {
namespace {

constexpr float kPi = 3.14159265f;

// Glyphs are laid out in a box from -1 to 1 across, y up, and mapped onto the badge.
struct Pen {
  Vec2 centre;
  float scale;
  std::vector<Vec2>& tris;

  Vec2 at(Vec2 p) const { return centre + p * scale; }
  void triangle(Vec2 a, Vec2 b, Vec2 c) { tris.insert(tris.end(), {at(a), at(b), at(c)}); }
  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  void box(Vec2 min, Vec2 max) { quad(min, {max.x, min.y}, max, {min.x, max.y}); }
  void disc(Vec2 c, float r, int steps = 16) {
    for (int i = 0; i < steps; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(steps);
      triangle(c, c + Vec2(std::cos(a0), std::sin(a0)) * r, c + Vec2(std::cos(a1), std::sin(a1)) * r);
    }
  }
  // A straight stroke of the given width from a to b.
  void line(Vec2 a, Vec2 b, float width) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0.0f) return;
    const Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f / length);
    quad(a - n, b - n, b + n, a + n);
  }
  // A band between two radii about c, from angle a0 to a1 (radians).
  void arc(Vec2 c, float inner, float outer, float a0, float a1, int steps = 8) {
    for (int i = 0; i < steps; ++i) {
      const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
      const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
      const Vec2 u0(std::cos(t0), std::sin(t0));
      const Vec2 u1(std::cos(t1), std::sin(t1));
      quad(c + u0 * inner, c + u0 * outer, c + u1 * outer, c + u1 * inner);
    }
  }
};

void speaker(Pen& p, bool waves) {
  p.box({-0.62f, -0.22f}, {-0.30f, 0.22f});
  p.quad({-0.30f, -0.22f}, {0.02f, -0.55f}, {0.02f, 0.55f}, {-0.30f, 0.22f});
  if (!waves) return;
  p.arc({0.02f, 0.0f}, 0.22f, 0.34f, -0.9f, 0.9f);
  p.arc({0.02f, 0.0f}, 0.46f, 0.58f, -0.9f, 0.9f);
}

void notes(Pen& p) {
  p.disc({-0.36f, -0.42f}, 0.2f);
  p.disc({0.38f, -0.28f}, 0.2f);
  p.box({-0.24f, -0.42f}, {-0.14f, 0.5f});
  p.box({0.50f, -0.28f}, {0.60f, 0.64f});
  p.quad({-0.24f, 0.36f}, {0.60f, 0.50f}, {0.60f, 0.68f}, {-0.24f, 0.54f});
}

void shareGlyph(Pen& p) {
  const Vec2 top(0.42f, 0.48f), left(-0.42f, 0.0f), bottom(0.42f, -0.48f);
  p.line(left, top, 0.13f);
  p.line(left, bottom, 0.13f);
  for (Vec2 c : {top, left, bottom}) p.disc(c, 0.2f);
}

void podium(Pen& p) {
  p.box({-0.64f, -0.56f}, {-0.24f, 0.06f});
  p.box({-0.20f, -0.56f}, {0.20f, 0.50f});
  p.box({0.24f, -0.56f}, {0.64f, -0.14f});
}

void star(Pen& p) {
  std::array<Vec2, 10> rim;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
    const float r = i % 2 == 0 ? 0.74f : 0.31f;
    rim[static_cast<std::size_t>(i)] = Vec2(std::cos(a), std::sin(a)) * r;
  }
  for (std::size_t i = 0; i < rim.size(); ++i) p.triangle({0.0f, 0.0f}, rim[i], rim[(i + 1) % rim.size()]);
}

// A stroke corner to corner with a rim in the badge's colour, so the glyph reads as switched off.
void strike(Pen& p, std::vector<Vec2>& rim) {
  Pen under{p.centre, p.scale, rim};
  under.line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.34f);
  p.line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.16f);
}

enum class Glyph { None, SoundOn, SoundOff, MusicOn, MusicOff, Share, Leaderboard, Rate };

Glyph glyphOf(std::string_view sprite) {
  if (sprite == "sound_on") return Glyph::SoundOn;
  if (sprite == "sound_off") return Glyph::SoundOff;
  if (sprite == "music_on") return Glyph::MusicOn;
  if (sprite == "music_off") return Glyph::MusicOff;
  if (sprite == "share") return Glyph::Share;
  if (sprite == "leaderboard") return Glyph::Leaderboard;
  if (sprite == "rate") return Glyph::Rate;
  return Glyph::None;
}

}  // namespace

bool isIcon(std::string_view sprite) { return glyphOf(sprite) != Glyph::None; }

void addIcon(std::string_view sprite, const Rect& box, Vec4 badge, std::vector<UiDraw>& out) {
  const Glyph glyph = glyphOf(sprite);
  if (glyph == Glyph::None) return;
  const Vec2 size = box.size();
  const float side = std::min(size.x, size.y);
  if (!(side >= 1.0f)) return;
  const Vec2 centre = box.center();
  const Rect square{centre - Vec2(side * 0.5f), centre + Vec2(side * 0.5f)};

  UiDraw disc;
  disc.rect = square;
  disc.color = badge;
  disc.corner = side * 0.5f;
  out.push_back(disc);

  UiDraw rim;
  rim.kind = UiDrawKind::Shape;
  rim.rect = square;
  rim.color = badge;
  UiDraw mark;
  mark.kind = UiDrawKind::Shape;
  mark.rect = square;
  mark.color = Vec4(0.97f, 0.98f, 1.0f, badge.a);
  Pen pen{centre, side * 0.5f, mark.triangles};
  switch (glyph) {
    case Glyph::SoundOn: speaker(pen, true); break;
    case Glyph::SoundOff: speaker(pen, false); break;
    case Glyph::MusicOn:
    case Glyph::MusicOff: notes(pen); break;
    case Glyph::Share: shareGlyph(pen); break;
    case Glyph::Leaderboard: podium(pen); break;
    case Glyph::Rate: star(pen); break;
    case Glyph::None: break;
  }
  out.push_back(mark);
  if (glyph == Glyph::SoundOff || glyph == Glyph::MusicOff) {
    UiDraw slash = mark;
    slash.triangles.clear();
    Pen onTop{centre, side * 0.5f, slash.triangles};
    strike(onTop, rim.triangles);
    out.push_back(rim);
    out.push_back(slash);
  }
}

}  // namespace cb
