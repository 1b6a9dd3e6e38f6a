#pragma once
// Where the renderer puts a text's glyphs: atlases of the game's face (DejaVu Sans), shrunk
// to fit as it does.
#include <filesystem>
#include <map>
#include <memory>

#include "engine/render/font_atlas.h"
#include "engine/render/frame_collector.h"

namespace cb::test {

class TextInk {
 public:
  TextInk() {
    if (std::filesystem::exists(kFont)) face_.load(kFont);
  }
  bool ready() const { return face_.loaded(); }
  struct Ink {
    Rect bounds;          // of every glyph, in screen pixels
    float shrunk = 1.0f;  // the drawn size over the asked one
  };
  Ink of(const UiDraw& d) {
    const FontAtlas* atlas = fittedAtlas(d.text, d.rect, d.pixelSize, [this](int size) { return atlasAt(size); });
    Ink ink;
    if (!atlas) return ink;
    ink.shrunk = static_cast<float>(atlas->pixelSize()) / d.pixelSize;
    const Vec2 c = d.rect.center();
    bool first = true;
    for (const GlyphQuad& g : atlas->layout(d.text, d.rect, d.align)) {
      const Rect q{c + (g.min - c) * d.zoom, c + (g.max - c) * d.zoom};
      ink.bounds = first ? q : Rect{glm::min(ink.bounds.min, q.min), glm::max(ink.bounds.max, q.max)};
      first = false;
    }
    return ink;
  }

 private:
  static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const FontAtlas* atlasAt(int size) {
    auto& a = atlases_[size];
    if (!a) a = FontAtlas::bake(face_, size);
    return a.get();
  }
  FontFace face_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace cb::test
