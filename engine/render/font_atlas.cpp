/*
 * Loads a TrueType face, bakes its glyphs into a bitmap for one pixel size, and lays text out as
 * quads that point into that bitmap. FontFace must load before FontAtlas::bake, which reads the
 * face's data and then copies out the glyph boxes and metrics, so layout needs only the atlas.
 * Measuring, wrapping and fitting share the same advances. fittedAtlas sits on top, stepping down
 * through sizes until a text fits its box.
 */
#include "engine/render/font_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace cb {

struct FontFace::Info {
  stbtt_fontinfo font;
};

namespace {

constexpr int kAsciiFirst = 32;
constexpr int kAsciiCount = 95;
constexpr int kLatinFirst = 160;
constexpr int kLatinCount = 96;

// Position in glyphs_: ASCII first, Latin-1 straight after, so 233 gives 95 + 233 - 160 = 168.
// Anything outside both ranges is drawn as a question mark.
int glyphIndex(char32_t c) {
  if (c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) return static_cast<int>(c) - kAsciiFirst;
  if (c >= kLatinFirst && c < kLatinFirst + kLatinCount) return kAsciiCount + static_cast<int>(c) - kLatinFirst;
  return '?' - kAsciiFirst;
}

std::uint32_t be32(const std::vector<unsigned char>& d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// stb_truetype trusts its input and reads past the end of a damaged file, so the file's
// outline is checked first: a TrueType/OpenType header whose table directory and tables all
// lie inside the file.
bool plausibleFont(const std::vector<unsigned char>& d) {
  if (d.size() < 12) return false;
  const std::uint32_t tag = be32(d, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
  const std::size_t tables = (std::size_t{d[4]} << 8) | d[5];
  if (tables == 0 || 12 + tables * 16 > d.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + i * 16;
    // 64-bit sums, because two 32-bit values can wrap: 0xFFFFFFF0 + 0x20 would come out as 0x10
    // and pass the check.
    const std::uint64_t offset = be32(d, entry + 8);
    const std::uint64_t length = be32(d, entry + 12);
    if (offset + length > d.size()) return false;
  }
  return true;
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short at the end
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      // Only the lead byte is skipped, so decoding picks up again at the next byte. E2 82 41 and
      // further text gives U+FFFD for E2, another for the stray 82, then 'A'.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

bool FontFace::load(const std::string& path) {
  // Cleared first, so a failed reload leaves the face unloaded even if an earlier load succeeded.
  loaded_ = false;
  // A font file is a few hundred kilobytes; only a regular file of sane size is read.
  constexpr std::size_t kMaxFontBytes = 32u * 1024u * 1024u;
  FileReadResult read = readRegularFile(path, kMaxFontBytes);
  if (read.status != FileReadStatus::Read) {
    Log::warning("font " + path + ": cannot be read (" + read.error + "); interface text will not be drawn");
    return false;
  }
  // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must stay
  // unchanged for as long as info_ is used.
  data_.assign(read.bytes.begin(), read.bytes.end());
  info_ = std::make_unique<Info>();
  if (!plausibleFont(data_) || stbtt_InitFont(&info_->font, data_.data(), 0) == 0) {
    Log::warning("font " + path + ": not a TrueType font; interface text will not be drawn");
    data_.clear();
    return false;
  }
  loaded_ = true;
  return true;
}

std::unique_ptr<FontAtlas> FontAtlas::bake(const FontFace& face, int pixelSize) {
  if (!face.loaded() || pixelSize < 4 || pixelSize > 512) return nullptr;
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->pixelSize_ = pixelSize;

  std::vector<stbtt_packedchar> ascii(kAsciiCount);
  std::vector<stbtt_packedchar> latin(kLatinCount);
  stbtt_pack_range ranges[2]{};
  ranges[0].font_size = static_cast<float>(pixelSize);
  ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
  ranges[0].num_chars = kAsciiCount;
  ranges[0].chardata_for_range = ascii.data();
  ranges[1] = ranges[0];
  ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
  ranges[1].num_chars = kLatinCount;
  ranges[1].chardata_for_range = latin.data();

  // Start from an estimate of the glyphs' area and grow until everything fits.
  int w = 128;
  // The shorter side doubles, width first, so w is never less than h and the 4096 limit on w
  // bounds both. At 32 pixels the estimate is 122880, reached at 512 x 256.
  int h = 128;
  while (static_cast<long>(w) * h < static_cast<long>(pixelSize) * pixelSize * 120) (w <= h ? w : h) *= 2;
  bool packed = false;
  while (!packed && w <= 4096) {
    atlas->bitmap_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the one pixel of padding keeps neighbouring glyphs from
    // bleeding into each other when the texture is filtered.
    if (stbtt_PackBegin(&pack, atlas->bitmap_.data(), w, h, 0, 1, nullptr) == 0) return nullptr;
    packed = stbtt_PackFontRanges(&pack, face.data_.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&pack);
    if (!packed) (w <= h ? w : h) *= 2;
  }
  if (!packed) return nullptr;
  atlas->width_ = w;
  atlas->height_ = h;

  auto add = [&](const stbtt_packedchar& p) {
    atlas->glyphs_.push_back({static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.x1),
                              static_cast<float>(p.y1), p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance});
  };
  // This order must match glyphIndex.
  for (const auto& p : ascii) add(p);
  for (const auto& p : latin) add(p);

  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&face.info_->font, &ascent, &descent, &gap);
  // Font units to pixels, by the same height rule the packer uses for a positive font_size, so the
  // metrics agree with the baked glyphs.
  const float scale = stbtt_ScaleForPixelHeight(&face.info_->font, static_cast<float>(pixelSize));
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  atlas->descent_ = static_cast<float>(descent) * scale;
  atlas->lineGap_ = static_cast<float>(gap) * scale;
  return atlas;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
  return glyphs_[static_cast<std::size_t>(glyphIndex(c))];
}

float FontAtlas::measure(std::string_view utf8) const {
  float w = 0.0f;
  for (char32_t c : decodeUtf8(utf8)) w += glyph(c).advance;
  return w;
}

std::vector<std::string> FontAtlas::wrap(std::string_view utf8, float width) const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Including the end itself makes empty text yield one empty line and a trailing newline an empty
  // last line.
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    const std::string_view paragraph = utf8.substr(start, end - start);
    std::string line;
    std::size_t w = 0;
    while (w < paragraph.size()) {
      std::size_t next = paragraph.find(' ', w);
      if (next == std::string_view::npos) next = paragraph.size();
      const std::string_view word = paragraph.substr(w, next - w);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word goes on an empty line whatever its width, so one too long for the rect stays whole
      // and sticks out; fitScale then reports it.
      if (!line.empty() && measure(candidate) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      w = next + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view utf8, const Rect& rect, TextAlign align) const {
  std::vector<GlyphQuad> out;
  if (glyphs_.empty()) return out;
  const std::vector<std::string> lines = wrap(utf8, rect.size().x);
  const float lh = lineHeight();
  // The gap counts only between lines. With ascent 24, descent -8 and gap 4, two lines make 36 * 2
  // - 4 = 68, and the first baseline lies 34 - 24 = 10 above the centre.
  const float blockHeight = lh * static_cast<float>(lines.size()) - lineGap_;
  // Baseline of the first line, measured in screen space (y up).
  float baseline = rect.center().y + blockHeight * 0.5f - ascent_;
  const float iw = 1.0f / static_cast<float>(width_);
  const float ih = 1.0f / static_cast<float>(height_);
  for (const std::string& line : lines) {
    const float lineWidth = measure(line);
    float pen = rect.min.x;
    if (align == TextAlign::Center) pen = rect.center().x - lineWidth * 0.5f;
    if (align == TextAlign::Right) pen = rect.max.x - lineWidth;
    pen = std::round(pen);
    // Rounded per line from the exact baseline, so rounding errors do not add up down the block.
    const float base = std::round(baseline);
    for (char32_t c : decodeUtf8(line)) {
      const Glyph& g = glyph(c);
      if (g.x1 > g.x0) {
        GlyphQuad q;
        // Glyph offsets run downwards from the baseline and the screen upwards, so the bottom edge
        // comes from yoff2. With v also running down, the quad's min.y belongs to uvMax.y.
        q.min = {pen + g.xoff, base - g.yoff2};
        q.max = {pen + g.xoff2, base - g.yoff};
        q.uvMin = {g.x0 * iw, g.y0 * ih};
        q.uvMax = {g.x1 * iw, g.y1 * ih};
        out.push_back(q);
      }
      pen += g.advance;
    }
    baseline -= lh;
  }
  return out;
}

float FontAtlas::fitScale(std::string_view utf8, const Rect& rect) const {
  const Vec2 size = rect.size();
  if (glyphs_.empty() || !(size.x > 0.0f) || !(size.y > 0.0f)) return 1.0f;  // no box to fit
  const std::vector<std::string> lines = wrap(utf8, size.x);
  float widest = 0.0f;
  for (const std::string& line : lines) widest = std::max(widest, measure(line));
  const float block = lineHeight() * static_cast<float>(lines.size()) - lineGap_;
  float scale = 1.0f;
  if (widest > size.x) scale = size.x / widest;
  // The tighter limit wins: 120 wide in 100 gives 0.83, 68 tall in 50 gives 0.74, so 0.74.
  if (block > size.y) scale = std::min(scale, size.y / block);
  return scale;
}

int atlasSizeNear(float pixelSize) {
  // Clamped before the conversion so the value fits an int; a non-finite size ends up as
  // kSmallestText. Above 24 odd sizes go up, 25 to 26.
  int size = std::isfinite(pixelSize) ? static_cast<int>(std::lround(std::clamp(pixelSize, 0.0f, 1024.0f))) : 0;
  if (size > 24) size = (size + 1) / 2 * 2;
  return std::clamp(size, kSmallestText, 256);
}

int atlasSizeAtMost(float pixelSize) {
  int size = std::isfinite(pixelSize) ? static_cast<int>(std::floor(std::clamp(pixelSize, 0.0f, 1024.0f))) : 0;
  // Rounds down throughout, so the result does not exceed the request unless that is below
  // kSmallestText: 27.9 becomes 26.
  if (size > 24) size = size / 2 * 2;
  return std::clamp(size, kSmallestText, 256);
}

const FontAtlas* fittedAtlas(std::string_view utf8, const Rect& rect, float pixelSize, const AtlasSource& atlasAt) {
  int size = atlasSizeNear(pixelSize);
  const FontAtlas* atlas = atlasAt(size);
  // Glyph advances scale with the size, so one step usually lands; wrapping and rounding
  // may need another.
  for (int tries = 0; atlas && tries < 4; ++tries) {
    const float scale = atlas->fitScale(utf8, rect);
    if (scale >= 1.0f || size <= kSmallestText) break;
    int smaller = atlasSizeAtMost(static_cast<float>(size) * scale);
    // Float rounding can bring a scale just under 1 back to the same size; this forces a real step
    // down.
    if (smaller >= size) smaller = atlasSizeAtMost(static_cast<float>(size - 1));
    const FontAtlas* next = atlasAt(smaller);
    // The larger atlas is returned if the smaller is unavailable, so atlasAt must keep earlier
    // results alive across calls.
    if (!next) break;
    atlas = next;
    size = smaller;
  }
  return atlas;
}

}  // namespace cb
