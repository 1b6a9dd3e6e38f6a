// The interface's drawn icons: a round badge with a glyph inside it, the switched-off looks
// struck through, and nothing at all for names that are not icons or boxes with no room.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/internal/ui_icons.h"

namespace cb::test {
namespace {

bool inside(const Rect& r, Vec2 p) {
  constexpr float kSlack = 0.01f;
  return p.x >= r.min.x - kSlack && p.x <= r.max.x + kSlack && p.y >= r.min.y - kSlack && p.y <= r.max.y + kSlack;
}

TEST(UiIcons, EachIconIsABadgeWithAGlyphInsideIt) {
  struct Case {
    const char* sprite;
    bool struck;
  };
  const Case cases[] = {{"sound_on", false}, {"sound_off", true}, {"music_on", false}, {"music_off", true},
                        {"share", false},    {"leaderboard", false}, {"rate", false},    {"pause", false},
                        {"jump", false},     {"punch", false},    {"kick", false},     {"special", false},
                        {"monster", false},  {"hero", false},     {"lift", false},     {"coins", false},
                        {"facebook", false}, {"twitter", false},  {"video", false},    {"games", false},
                        {"privacy", false},  {"help", false}};
  std::vector<std::vector<Vec2>> glyphs;
  // A wide box: the icon is the square in its middle.
  const Rect box{{100, 50}, {200, 90}};
  const Vec4 badge(0.2f, 0.66f, 0.32f, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    EXPECT_TRUE(isIcon(c.sprite));
    std::vector<UiDraw> out;
    addIcon(c.sprite, box, badge, out);
    ASSERT_EQ(out.size(), c.struck ? 4u : 2u);
    const UiDraw& disc = out[0];
    EXPECT_EQ(disc.kind, UiDrawKind::Rect);
    EXPECT_FLOAT_EQ(disc.rect.size().x, 40.0f);
    EXPECT_FLOAT_EQ(disc.rect.center().x, 150.0f);
    EXPECT_FLOAT_EQ(disc.corner, 20.0f);  // round
    EXPECT_EQ(disc.color.r, badge.r);
    for (std::size_t i = 1; i < out.size(); ++i) {
      const UiDraw& shape = out[i];
      EXPECT_EQ(shape.kind, UiDrawKind::Shape);
      ASSERT_FALSE(shape.triangles.empty());
      EXPECT_EQ(shape.triangles.size() % 3, 0u);
      EXPECT_FLOAT_EQ(shape.color.a, badge.a);  // fades with its badge
      for (Vec2 p : shape.triangles) EXPECT_TRUE(inside(disc.rect, p)) << p.x << "," << p.y;
    }
    // Each icon has a glyph of its own (an "off" look is its "on" glyph struck through).
    if (!c.struck) {
      for (const std::vector<Vec2>& other : glyphs) EXPECT_NE(other, out[1].triangles);
      glyphs.push_back(out[1].triangles);
    }
    // The glyph is light on the badge; a strike is edged in the badge's own colour.
    EXPECT_GT(out[1].color.r, 0.9f);
    if (c.struck) {
      EXPECT_EQ(out[2].color.r, badge.r);
    }
  }
}

TEST(UiIcons, TheOffLooksDifferFromTheOnLooks) {
  const Rect box{{0, 0}, {48, 48}};
  for (const char* base : {"sound", "music"}) {
    SCOPED_TRACE(base);
    std::vector<UiDraw> on;
    std::vector<UiDraw> off;
    addIcon(std::string(base) + "_on", box, Vec4(1), on);
    addIcon(std::string(base) + "_off", box, Vec4(1), off);
    ASSERT_GE(off.size(), 2u);
    // The strike crosses the badge's centre, where no "on" glyph is struck.
    EXPECT_GT(off.size(), on.size());
  }
  // Sound on shows its waves; off leaves them out.
  std::vector<UiDraw> on;
  std::vector<UiDraw> off;
  addIcon("sound_on", box, Vec4(1), on);
  addIcon("sound_off", box, Vec4(1), off);
  EXPECT_GT(on[1].triangles.size(), off[1].triangles.size());
}

TEST(UiIcons, UnknownNamesAndBoxesWithNoRoomDrawNothing) {
  std::vector<UiDraw> out;
  EXPECT_FALSE(isIcon(""));
  EXPECT_FALSE(isIcon("stick_knob"));
  addIcon("stick_knob", Rect{{0, 0}, {48, 48}}, Vec4(1), out);
  addIcon("share", Rect{{10, 10}, {10, 60}}, Vec4(1), out);  // no width
  const float nan = std::numeric_limits<float>::quiet_NaN();
  addIcon("share", Rect{{0, 0}, {nan, 48}}, Vec4(1), out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace cb::test
