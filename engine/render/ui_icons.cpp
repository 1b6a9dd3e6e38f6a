/*
 * Builds round icon badges and clock-like sweeps out of plain triangles, appended as UiDraw
 * entries to the caller's list. addIcon turns a sprite name into a Glyph, pushes the badge, then
 * lets the matching shape function fill the mark's triangle list through a Pen, which maps glyph
 * units onto the box. addSweep traces the rounded outline of a box, fans triangles from its middle
 * over the part still covered, and uses the same Pen for the hand. Entries are pushed back to
 * front, so the order of the push_back calls matters.
 */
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
  // Borrowed from the UiDraw being filled, so that entry must stay in place until the pen has
  // finished.
  std::vector<Vec2>& tris;

  Vec2 at(Vec2 p) const { return centre + p * scale; }
  // Three points in a row make one triangle. Winding is not uniform (the two halves of bolt turn
  // opposite ways), so the result can't be drawn with back faces culled.
  void triangle(Vec2 a, Vec2 b, Vec2 c) { tris.insert(tris.end(), {at(a), at(b), at(c)}); }
  // Corners go round the outline in order, either way; the split runs from a to c, so a crossed
  // order would give a bow tie.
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
    // Two equal ends have no direction, and the division below would be by zero.
    if (length <= 0.0f) return;
    // Perpendicular to the stroke and half its width long: for d = (0, 2) and width 0.5 it is (-2,
    // 0) * 0.125 = (-0.25, 0). The ends are cut flat at a and b.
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
  // The stems stop at 0.5 and 0.64, inside the slanted beam drawn last, so their square tops don't
  // show.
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
    // Ten points 36 degrees apart, starting straight up; even ones are tips at 0.74, odd ones the
    // notches at 0.31.
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
    const float r = i % 2 == 0 ? 0.74f : 0.31f;
    rim[static_cast<std::size_t>(i)] = Vec2(std::cos(a), std::sin(a)) * r;
  }
  // A fan from the middle covers the star although it is not convex, because every rim point is in
  // plain sight of the centre. The remainder joins the last point to the first.
  for (std::size_t i = 0; i < rim.size(); ++i) p.triangle({0.0f, 0.0f}, rim[i], rim[(i + 1) % rim.size()]);
}

void pauseBars(Pen& p) {
  p.box({-0.38f, -0.5f}, {-0.12f, 0.5f});
  p.box({0.12f, -0.5f}, {0.38f, 0.5f});
}

void upArrow(Pen& p) {
  p.triangle({0.0f, 0.64f}, {-0.5f, 0.12f}, {0.5f, 0.12f});
  p.box({-0.16f, -0.3f}, {0.16f, 0.14f});
  p.box({-0.56f, -0.62f}, {0.56f, -0.46f});  // the ground left behind
}

void fist(Pen& p) {
  p.box({-0.44f, -0.46f}, {0.44f, 0.04f});
  p.box({-0.3f, -0.68f}, {0.26f, -0.44f});  // the wrist
  for (float x : {-0.33f, -0.11f, 0.11f, 0.33f}) {
    p.box({x - 0.1f, 0.0f}, {x + 0.1f, 0.36f});
    // The radius is half the finger's width, so the disc rounds off its top.
    p.disc({x, 0.36f}, 0.1f, 8);
  }
}

void boot(Pen& p) {
  p.line({-0.38f, 0.62f}, {-0.02f, -0.22f}, 0.3f);
  p.box({-0.16f, -0.48f}, {0.5f, -0.14f});
  // Rounds the toe: 0.17 is half the height of the sole's box (-0.48 to -0.14), centred on its
  // right edge.
  p.disc({0.5f, -0.31f}, 0.17f, 10);
  // The blow's lines beyond the toe.
  p.line({0.5f, 0.04f}, {0.7f, 0.28f}, 0.09f);
  p.line({0.7f, -0.2f}, {0.9f, -0.06f}, 0.09f);
}

void bolt(Pen& p) {
  p.triangle({0.22f, 0.8f}, {-0.42f, -0.08f}, {0.14f, -0.08f});
  p.triangle({-0.2f, -0.8f}, {-0.14f, 0.12f}, {0.44f, 0.12f});
}

void claws(Pen& p) {
  for (float x : {-0.42f, -0.1f, 0.22f}) p.line({x, 0.56f}, {x + 0.2f, -0.56f}, 0.17f);
}

void figure(Pen& p) {
  p.disc({0.0f, 0.36f}, 0.22f);
  p.box({-0.45f, -0.62f}, {0.45f, -0.16f});
  p.box({-0.25f, -0.16f}, {0.25f, 0.06f});
  p.disc({-0.25f, -0.16f}, 0.2f, 10);
  p.disc({0.25f, -0.16f}, 0.2f, 10);
}

void liftedCar(Pen& p) {
  p.box({-0.58f, -0.46f}, {0.58f, -0.14f});
  p.quad({-0.32f, -0.14f}, {0.32f, -0.14f}, {0.2f, 0.06f}, {-0.2f, 0.06f});
  p.disc({-0.32f, -0.5f}, 0.14f, 10);
  p.disc({0.32f, -0.5f}, 0.14f, 10);
  p.triangle({0.0f, 0.72f}, {-0.3f, 0.4f}, {0.3f, 0.4f});
  p.box({-0.09f, 0.14f}, {0.09f, 0.42f});
}

// A stack of three coins seen from the side.
void coins(Pen& p) {
  for (int i = 0; i < 3; ++i) {
    const float y = -0.52f + 0.34f * static_cast<float>(i);
    // The middle coin sits 0.12 further right, so the stack looks uneven. Coins are 0.26 high at a
    // pitch of 0.34, which leaves gaps of 0.08.
    const float x = i == 1 ? 0.08f : -0.04f;
    p.box({x - 0.4f, y}, {x + 0.4f, y + 0.26f});
    p.disc({x - 0.4f, y + 0.13f}, 0.13f, 8);
    p.disc({x + 0.4f, y + 0.13f}, 0.13f, 8);
  }
}

void letterF(Pen& p) {
  p.box({-0.12f, -0.66f}, {0.1f, 0.3f});
  // A quarter ring that carries the stem into the top bar. At angle pi it spans x from 0.31 - 0.43
  // = -0.12 to 0.31 - 0.21 = 0.10, the stem's width; at pi/2 it spans y from 0.51 to 0.73, the
  // bar's height. Change these numbers together.
  p.arc({0.31f, 0.3f}, 0.21f, 0.43f, 0.5f * kPi, kPi, 6);
  p.box({0.3f, 0.51f}, {0.46f, 0.73f});
  p.box({-0.36f, 0.0f}, {0.36f, 0.18f});
}

void bird(Pen& p) {
  p.disc({0.0f, -0.08f}, 0.38f);
  p.disc({0.3f, 0.24f}, 0.2f, 10);
  p.triangle({0.44f, 0.32f}, {0.46f, 0.16f}, {0.72f, 0.28f});
  p.triangle({-0.22f, 0.04f}, {0.12f, 0.16f}, {-0.66f, 0.46f});
  p.triangle({-0.28f, -0.14f}, {-0.36f, -0.36f}, {-0.74f, 0.0f});
}

void playMark(Pen& p) { p.triangle({-0.28f, 0.5f}, {-0.28f, -0.5f}, {0.52f, 0.0f}); }

void fourTiles(Pen& p) {
  for (float x : {-0.52f, 0.06f}) {
    for (float y : {-0.52f, 0.06f}) p.box({x, y}, {x + 0.46f, y + 0.46f});
  }
}

void padlock(Pen& p) {
  p.box({-0.46f, -0.6f}, {0.46f, 0.06f});
  p.arc({0.0f, 0.06f}, 0.2f, 0.34f, 0.0f, kPi, 8);
}

void questionMark(Pen& p) {
  p.arc({0.0f, 0.28f}, 0.17f, 0.35f, -0.25f * kPi, kPi, 10);
  // Starts where the hook ends: at -45 degrees the middle of the band, radius 0.26, lies near
  // (0.18, 0.10).
  p.line({0.18f, 0.1f}, {0.0f, -0.06f}, 0.18f);
  p.box({-0.09f, -0.32f}, {0.09f, -0.04f});
  p.disc({0.0f, -0.55f}, 0.11f, 8);
}

// A stroke corner to corner with a rim in the badge's colour, so the glyph reads as switched off.
void strike(Pen& p, std::vector<Vec2>& rim) {
  Pen under{p.centre, p.scale, rim};
  // Wider than the stroke on top by 0.09 on either side, which is the gap that shows in the
  // badge's colour.
  under.line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.34f);
  p.line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.16f);
}

// A new glyph needs a name in glyphOf and a case in addIcon's switch; one that should be struck
// through also needs adding to the test after the switch.
enum class Glyph {
  None, SoundOn, SoundOff, MusicOn, MusicOff, Share, Leaderboard, Rate,
  Pause, Jump, Punch, Kick, Special, Monster, Hero, Lift, Coins, Facebook, Twitter,
  Video, Games, Privacy, Help,
};

// Names match exactly, case included. isIcon and addIcon both go through here, so they accept the
// same set.
Glyph glyphOf(std::string_view sprite) {
  if (sprite == "sound_on") return Glyph::SoundOn;
  if (sprite == "sound_off") return Glyph::SoundOff;
  if (sprite == "music_on") return Glyph::MusicOn;
  if (sprite == "music_off") return Glyph::MusicOff;
  if (sprite == "share") return Glyph::Share;
  if (sprite == "leaderboard") return Glyph::Leaderboard;
  if (sprite == "rate") return Glyph::Rate;
  if (sprite == "pause") return Glyph::Pause;
  if (sprite == "jump") return Glyph::Jump;
  if (sprite == "punch") return Glyph::Punch;
  if (sprite == "kick") return Glyph::Kick;
  if (sprite == "special") return Glyph::Special;
  if (sprite == "monster") return Glyph::Monster;
  if (sprite == "hero") return Glyph::Hero;
  if (sprite == "lift") return Glyph::Lift;
  if (sprite == "coins") return Glyph::Coins;
  if (sprite == "facebook") return Glyph::Facebook;
  if (sprite == "twitter") return Glyph::Twitter;
  if (sprite == "video") return Glyph::Video;
  if (sprite == "games") return Glyph::Games;
  if (sprite == "privacy") return Glyph::Privacy;
  if (sprite == "help") return Glyph::Help;
  return Glyph::None;
}

}  // namespace

bool isIcon(std::string_view sprite) { return glyphOf(sprite) != Glyph::None; }

// Appends nothing for an unknown name or a box under one unit, two entries for a plain icon and
// four for a struck-out one.
void addIcon(std::string_view sprite, const Rect& box, Vec4 badge, std::vector<UiDraw>& out) {
  const Glyph glyph = glyphOf(sprite);
  if (glyph == Glyph::None) return;
  const Vec2 size = box.size();
  const float side = std::min(size.x, size.y);
  // Written as a negation so that a NaN side is refused as well.
  if (!(side >= 1.0f)) return;
  const Vec2 centre = box.center();
  // The largest centred square: a 100 by 60 box gives a side of 60, with 20 left free at each end.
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
  // Shares the badge's alpha, so the glyph fades together with it.
  mark.color = Vec4(0.97f, 0.98f, 1.0f, badge.a);
  // Half the side maps -1..1 onto the square: with side 60 centred at (100, 100), glyph point (0,
  // 0.64) lands at (100, 119.2).
  Pen pen{centre, side * 0.5f, mark.triangles};
  switch (glyph) {
    case Glyph::SoundOn: speaker(pen, true); break;
    case Glyph::SoundOff: speaker(pen, false); break;
    case Glyph::MusicOn:
    case Glyph::MusicOff: notes(pen); break;
    case Glyph::Share: shareGlyph(pen); break;
    case Glyph::Leaderboard: podium(pen); break;
    case Glyph::Rate: star(pen); break;
    case Glyph::Pause: pauseBars(pen); break;
    case Glyph::Jump: upArrow(pen); break;
    case Glyph::Punch: fist(pen); break;
    case Glyph::Kick: boot(pen); break;
    case Glyph::Special: bolt(pen); break;
    case Glyph::Monster: claws(pen); break;
    case Glyph::Hero: figure(pen); break;
    case Glyph::Lift: liftedCar(pen); break;
    case Glyph::Coins: coins(pen); break;
    case Glyph::Facebook: letterF(pen); break;
    case Glyph::Twitter: bird(pen); break;
    case Glyph::Video: playMark(pen); break;
    case Glyph::Games: fourTiles(pen); break;
    case Glyph::Privacy: padlock(pen); break;
    case Glyph::Help: questionMark(pen); break;
    case Glyph::None: break;
  }
  // Copied rather than moved, because the slash below starts from mark.
  out.push_back(mark);
  if (glyph == Glyph::SoundOff || glyph == Glyph::MusicOff) {
    UiDraw slash = mark;
    // Keeps the kind, square and colour but drops the glyph, which would otherwise be drawn again
    // over the rim.
    slash.triangles.clear();
    Pen onTop{centre, side * 0.5f, slash.triangles};
    strike(onTop, rim.triangles);
    // The rim goes between glyph and slash, so it cuts the glyph and leaves the slash whole.
    out.push_back(rim);
    out.push_back(slash);
  }
}

namespace {

// Clockwise from twelve o'clock, 0..2pi.
float clockAngle(Vec2 d) {
  // Swapping the usual arguments measures from +y towards +x: (1, 0) gives pi/2, three o'clock,
  // and (-1, 0) gives -pi/2, which becomes 3pi/2.
  const float a = std::atan2(d.x, d.y);
  return a < 0.0f ? a + 2.0f * kPi : a;
}

}  // namespace

// share is the part still covered: 1 covers the whole box, without a hand, and 0 or less adds
// nothing.
void addSweep(const Rect& box, float share, float corner, Vec4 cover, Vec4 hand, std::vector<UiDraw>& out) {
  const Vec2 size = box.size();
  // The negated tests also turn away NaN.
  if (!(share > 0.0f) || !(size.x >= 1.0f && size.y >= 1.0f)) return;
  share = std::min(share, 1.0f);
  const Vec2 c = box.center();
  // A radius above half the shorter side would make the corner arcs overlap.
  const float r = std::clamp(std::isfinite(corner) ? corner : 0.0f, 0.0f, std::min(size.x, size.y) * 0.5f);
  // The box's outline as the renderer rounds it, each point with its clock angle, in order.
  struct Rim {
    float angle;
    Vec2 p;
  };
  std::vector<Rim> rim;
  // Top right, top left, bottom left, bottom right: corner k owns the quarter turn that starts at
  // k * 90 degrees.
  const Vec2 centres[4] = {{box.max.x - r, box.max.y - r}, {box.min.x + r, box.max.y - r},
                           {box.min.x + r, box.min.y + r}, {box.max.x - r, box.min.y + r}};
  constexpr int kSteps = 8;
  for (int k = 0; k < 4; ++k) {
    // Both ends are included, giving nine points a corner; the straight sides are the gaps between
    // one corner's last point and the next one's first. With no rounding the nine coincide.
    for (int i = 0; i <= kSteps; ++i) {
      const float a = 0.5f * kPi * (static_cast<float>(k) + static_cast<float>(i) / kSteps);
      const Vec2 p = centres[k] + Vec2(std::cos(a), std::sin(a)) * r;
      rim.push_back({clockAngle(p - c), p});
    }
  }
  // The corners were walked anticlockwise. Both onRim's neighbouring pairs and the fan below need
  // clockwise order.
  std::sort(rim.begin(), rim.end(), [](const Rim& a, const Rim& b) { return a.angle < b.angle; });
  // Where a ray from the middle at clock angle `a` meets the outline (it is convex).
  auto onRim = [&](float a) {
    const Vec2 d(std::sin(a), std::cos(a));
    for (std::size_t i = 0; i < rim.size(); ++i) {
      const Vec2 p = rim[i].p;
      const Vec2 q = rim[(i + 1) % rim.size()].p;
      const Vec2 e = q - p;
      const float den = d.x * e.y - d.y * e.x;
      // Skips edges parallel to the ray and the zero-length ones between coinciding points.
      if (std::abs(den) < 1e-9f) continue;
      const Vec2 w = p - c;
      // Solves c + d * t = p + e * u with cross products.
      const float t = (w.x * e.y - w.y * e.x) / den;  // along the ray
      const float u = (w.x * d.y - w.y * d.x) / den;  // along the edge
      // A positive t rules out the far side of the outline; the slack on u keeps a ray through a
      // corner point from slipping between two edges by rounding.
      if (t > 0.0f && u >= -1e-4f && u <= 1.0f + 1e-4f) return c + d * t;
    }
    // If no edge matched, a point at half the shorter side still lies within the box.
    return c + d * (0.5f * std::min(size.x, size.y));
  };

  // Still covered: from where the hand stands round to twelve o'clock.
  const float from = (1.0f - share) * 2.0f * kPi;
  std::vector<Vec2> edge{onRim(from)};
  for (const Rim& p : rim) {
    // Strictly greater, because the point at the hand's own angle is already first in the list.
    if (p.angle > from) edge.push_back(p.p);
  }
  // Twelve o'clock again, now as the end of the turn; at full cover it equals the first point and
  // closes the fan.
  edge.push_back(onRim(0.0f));
  UiDraw shade;
  shade.kind = UiDrawKind::Shape;
  shade.rect = box;
  shade.color = cover;
  for (std::size_t i = 0; i + 1 < edge.size(); ++i) shade.triangles.insert(shade.triangles.end(), {c, edge[i], edge[i + 1]});
  out.push_back(std::move(shade));

  if (share >= 1.0f) return;
  UiDraw line;
  line.kind = UiDrawKind::Shape;
  line.rect = box;
  line.color = hand;
  Pen pen{c, 1.0f, line.triangles};
  // The pen adds c back, hence the subtraction. The width is 4% of the shorter side but at least
  // 2: a side of 100 gives 4, one of 40 would give 1.6 and gets 2.
  pen.line(Vec2(0.0f), edge.front() - c, std::max(2.0f, std::min(size.x, size.y) * 0.04f));
  out.push_back(std::move(line));
}

}  // namespace cb
