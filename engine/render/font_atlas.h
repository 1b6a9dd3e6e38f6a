#pragma once
// Text for the interface: a TrueType face baked into one-channel glyph atlases (one per
// pixel size), and the layout of a text into glyph quads inside its rectangle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/frame_view.h"

namespace cb {

class FontFace {
 public:
  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // False, with the reason logged, when the file is missing or not a font.
  bool load(const std::string& path);
  bool loaded() const { return loaded_; }

 private:
  friend class FontAtlas;
  struct Info;
  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
  bool loaded_ = false;
};

// A glyph quad in screen pixels (y up) with its atlas coordinates (0..1, v down).
struct GlyphQuad {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
};

class FontAtlas {
 public:
  // Printable ASCII and Latin-1. Null when the face is not loaded or nothing fits.
  static std::unique_ptr<FontAtlas> bake(const FontFace& face, int pixelSize);

  int pixelSize() const { return pixelSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& bitmap() const { return bitmap_; }
  // Frees the pixels (a large size's run to megabytes) once they are uploaded; the size,
  // metrics and layout stay.
  void releaseBitmap() { std::vector<std::uint8_t>().swap(bitmap_); }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  float measure(std::string_view utf8) const;
  // The text's glyphs inside rect: lines split at '\n' and wrapped at spaces to the rect's
  // width, the block centred vertically, each line aligned as asked.
  std::vector<GlyphQuad> layout(std::string_view utf8, const Rect& rect, TextAlign align) const;
  // How much smaller this text must be drawn to stay inside rect: 1 when it fits at this size,
  // less when a line (wrapped at this size) is wider than the rect or the block taller.
  float fitScale(std::string_view utf8, const Rect& rect) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;           // atlas pixels
    float xoff, yoff, xoff2, yoff2;  // from the pen, y down
    float advance;
  };
  const Glyph& glyph(char32_t c) const;
  std::vector<std::string> wrap(std::string_view utf8, float width) const;

  int pixelSize_ = 0;
  int width_ = 0;
  int height_ = 0;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;  // negative
  float lineGap_ = 0.0f;
  std::vector<std::uint8_t> bitmap_;
  std::vector<Glyph> glyphs_;  // 32..126, then 160..255
};

// The atlas sizes texts are drawn with: whole pixels from kSmallestText up, and even steps above
// 24 so that resizing a window bakes few atlases.
inline constexpr int kSmallestText = 6;
int atlasSizeNear(float pixelSize);
int atlasSizeAtMost(float pixelSize);

// The atlas a text is drawn with: its own size, or the next smaller one at which it fits its
// rect (never below kSmallestText), so no text runs out of its box. Null when atlasAt has none.
using AtlasSource = std::function<const FontAtlas*(int pixelSize)>;
const FontAtlas* fittedAtlas(std::string_view utf8, const Rect& rect, float pixelSize, const AtlasSource& atlasAt);

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace cb
