// Interface text: UTF-8 decoding, and glyphs placed inside their rectangle as aligned.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font_atlas.h"
#include "tests/scratch_dir.h"

namespace cb::test {
namespace {

// The layout tests need this font file and are skipped by their fixture where it is absent. The
// UTF-8 and broken-font tests do not use it and run on any machine.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Utf8, DecodesLettersAndReplacesBrokenSequences) {
  // Some literals are split in two because a hex escape swallows every hex digit that follows:
  // "\xAC5" or "\xFFb" in one piece would be a single escape too large for a char.
  const struct {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"Go!", U"Go!"},
      {"caf\xC3\xA9", U"caf\u00E9"},
      {"\xE2\x82\xAC" "5", U"\u20AC5"},
      {"a\xFF" "b", U"a\uFFFD" "b"},          // not a lead byte
      {"a\xC3" "b", U"a\uFFFD" "b"},          // lead byte without its continuation
      {"end\xE2\x82", U"end\uFFFD"},          // cut short at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // One broken sequence gives one U+FFFD: the two bytes left of a three-byte character at the
    // end become a single mark. The letter after a broken lead byte is kept, so "a\xC3" followed
    // by "b" still ends in b.
    EXPECT_EQ(decodeUtf8(c.in), c.out);
  }
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping or failing an ASSERT in SetUp keeps the test body from running, so the tests below
    // may use atlas without checking it for null.
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    ASSERT_TRUE(face.load(kFont));
    atlas = FontAtlas::bake(face, 32);
    ASSERT_NE(atlas, nullptr);
  }
  static Rect bounds(const std::vector<GlyphQuad>& glyphs) {
    // Starts inside out so that the first glyph sets both corners. With no glyphs it stays that
    // way, min at 1e9 and max at -1e9.
    Rect r{Vec2(1e9f), Vec2(-1e9f)};
    for (const GlyphQuad& g : glyphs) {
      r.min = glm::min(r.min, g.min);
      r.max = glm::max(r.max, g.max);
    }
    return r;
  }
  FontFace face;
  std::unique_ptr<FontAtlas> atlas;
};

TEST_F(TextLayoutTest, EachAlignmentPutsTheLineAgainstItsSide) {
  // The box is 400 wide and 60 high with its middle at (300, 130). A centred line may therefore
  // have its middle anywhere from x 296 to 304, and each line from y 122 to 138; the slack allows
  // for glyph quads that do not meet the edge exactly.
  const Rect box{{100, 100}, {500, 160}};
  const Rect left = bounds(atlas->layout("Enemies: 0/2", box, TextAlign::Left));
  const Rect centre = bounds(atlas->layout("Enemies: 0/2", box, TextAlign::Center));
  const Rect right = bounds(atlas->layout("Enemies: 0/2", box, TextAlign::Right));
  EXPECT_NEAR(left.min.x, box.min.x, 4.0f);
  EXPECT_NEAR(right.max.x, box.max.x, 4.0f);
  EXPECT_NEAR(centre.center().x, box.center().x, 4.0f);
  for (const Rect& r : {left, centre, right}) {
    EXPECT_GT(r.min.y, box.min.y);
    EXPECT_LT(r.max.y, box.max.y);
    EXPECT_NEAR(r.center().y, box.center().y, 8.0f);
  }
}

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesWithinTheWidth) {
  const std::string story = "Clear them out one corner at a time. Nobody else is coming to do it.";
  const Rect narrow{{0, 0}, {300, 400}};
  const auto glyphs = atlas->layout(story, narrow, TextAlign::Left);
  const Rect r = bounds(glyphs);
  EXPECT_LE(r.max.x, narrow.max.x + 1.0f);
  EXPECT_GT(r.size().y, atlas->lineHeight() * 2.0f);  // three lines or more
  // The same sentence in a box 4000 wide has no reason to wrap, so its height stays under one and
  // a half lines. The check after it shows that a newline breaks the line even where there is
  // plenty of width.
  const Rect wide = bounds(atlas->layout(story, {{0, 0}, {4000, 400}}, TextAlign::Left));
  EXPECT_LT(wide.size().y, atlas->lineHeight() * 1.5f);
  EXPECT_GT(bounds(atlas->layout("one\ntwo", {{0, 0}, {4000, 400}}, TextAlign::Left)).size().y, atlas->lineHeight());
}

TEST_F(TextLayoutTest, ATextTooBigForItsBoxIsDrawnSmallerUntilItFits) {
  std::map<int, std::unique_ptr<FontAtlas>> baked;
  std::vector<int> asked;
  // Stands in for the renderer's store of atlases: each size is baked once and owned by the map,
  // so the pointers handed out stay good for the whole test. Every request is noted in asked,
  // including those answered from the map.
  const AtlasSource source = [&](int size) -> const FontAtlas* {
    asked.push_back(size);
    auto& a = baked[size];
    if (!a) a = FontAtlas::bake(face, size);
    return a.get();
  };
  struct Case {
    const char* name;
    std::string text;
    Rect box;
    float size;
    bool shrinks;
  };
  const Case cases[] = {
      {"a line that fits keeps its size", "Play", {{0, 0}, {400, 80}}, 40, false},
      {"one word wider than its box", "Leaderboard", {{0, 0}, {120, 80}}, 40, true},
      {"a sentence wider than a banner", "City Brawl: new heroes in the store!", {{0, 0}, {300, 40}}, 53, true},
      {"wrapped lines taller than the box", "Street racing, sky heists and more from the City Brawl team.",
       {{0, 0}, {500, 60}}, 32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count of requests starts again for each case, while the baked atlases are kept to save
    // time.
    asked.clear();
    const FontAtlas* fitted = fittedAtlas(c.text, c.box, c.size, source);
    ASSERT_NE(fitted, nullptr);
    // The comparison starts from atlasSizeNear because the wanted size, such as 53, need not be an
    // atlas size itself. It works both ways: a text that fits must not come out smaller, and one
    // that does not fit must.
    EXPECT_EQ(fitted->pixelSize() < atlasSizeNear(c.size), c.shrinks);
    EXPECT_LE(asked.size(), 4u) << "a few atlases at most, not every size on the way down";
    // Lays the text out again in the chosen atlas, so that the fit is judged by where the glyphs
    // land and not by the size alone.
    const Rect ink = bounds(fitted->layout(c.text, c.box, TextAlign::Center));
    EXPECT_GE(ink.min.x, c.box.min.x - 1.0f);
    EXPECT_LE(ink.max.x, c.box.max.x + 1.0f);
    EXPECT_GE(ink.min.y, c.box.min.y - 1.0f);
    EXPECT_LE(ink.max.y, c.box.max.y + 1.0f);
  }
  // Nothing shrinks below the smallest size, and a box of no size asks no shrinking at all.
  EXPECT_EQ(fittedAtlas("Much too long for this", {{0, 0}, {4, 4}}, 32, source)->pixelSize(), kSmallestText);
  EXPECT_EQ(fittedAtlas("Play", {{0, 0}, {0, 0}}, 32, source)->pixelSize(), 32);
}

TEST(FontFace, AMissingOrBrokenFontIsLoggedAndBakesNothing) {
  Log::setEcho(false);
  // The book has to exist before the first load, since the counts below look for lines logged from
  // here on.
  const LogBook book;
  FontFace face;
  EXPECT_FALSE(face.load("no/such/font.ttf"));
  EXPECT_EQ(book.countContaining("no/such/font.ttf: cannot be read"), 1u);
  // The face has just failed to load; baking from it gives null instead of an atlas with no
  // glyphs.
  EXPECT_EQ(FontAtlas::bake(face, 32), nullptr);
  const std::filesystem::path scratch = makeScratchDir("citybrawl_font_test_");
  const std::string notAFont = (scratch / "not_a_font.ttf").string();
  { std::ofstream(notAFont) << "plain text"; }
  EXPECT_FALSE(face.load(notAFont));
  EXPECT_EQ(book.countContaining("not a TrueType font"), 1u);
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace cb::test
