#pragma once
// The OpenGL backend: GL 3.3 core on the desktop, the same calls and shader bodies as
// OpenGL ES 3.0. It needs a current context; the platform layer makes one and passes its
// function loader in.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/renderer.h"

namespace cb::gl {

struct GlRendererOptions {
  ShaderDialect dialect = ShaderDialect::Core33;
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class GlRenderer : public Renderer {
 public:
  // Null, with the reason in `error`, when entry points are missing or a shader fails.
  static std::unique_ptr<GlRenderer> create(ProcLoader loader, const GlRendererOptions& options, std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void setScenery(const Scenery& scenery) override;
  void draw(const FrameView& frame) override;
  Pixels readPixels() override;

  // "renderer, version" as the driver names them.
  std::string description() const;
  // Waits until the GPU has finished everything drawn, for honest frame timings.
  void finish();

 private:
  struct Program {
    unsigned id = 0;
    std::map<std::string, int, std::less<>> uniforms;
    int at(std::string_view name) const;
  };
  struct Batch {
    unsigned vao = 0;
    unsigned vbo = 0;
    int count = 0;
  };
  struct CachedAtlas {
    std::unique_ptr<FontAtlas> atlas;
    unsigned texture = 0;
    std::uint64_t lastUsed = 0;
  };
  struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };

  GlRenderer() = default;
  bool init(ProcLoader loader, const GlRendererOptions& options, std::string& error);
  bool build(Program& program, const char* vertex, const char* fragment, std::string& error);
  void makeMeshBatch(Batch& batch);
  void upload(Batch& batch, const void* data, std::size_t bytes, int count, bool dynamic);
  CachedAtlas* atlasFor(float pixelSize);
  void drawUi(const FrameView& frame);

  Api api_;
  ShaderDialect dialect_ = ShaderDialect::Core33;
  Program scene_;
  Program sky_;
  Program ui_;
  Batch scenery_;
  Batch figures_;
  Batch shadows_;
  Batch uiBatch_;
  unsigned emptyVao_ = 0;
  unsigned whiteTexture_ = 0;
  FontFace font_;
  std::map<int, CachedAtlas> atlases_;
  std::uint64_t frameNo_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace cb::gl
