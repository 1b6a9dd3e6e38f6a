#pragma once
// The OpenGL backend: GL 3.3 core on the desktop, the same calls and shader bodies as
// OpenGL ES 3.0. It needs a current context; the platform layer makes one and passes its
// function loader in.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/font_atlas.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/renderer.h"
#include "engine/render/sky_palette.h"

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
    unsigned ebo = 0;  // for a batch drawn by its indices
    int count = 0;
  };
  // The scenery's vertices are grouped by kind of surface, each group drawn by its program.
  struct SurfaceRange {
    const Program* program = nullptr;
    int first = 0;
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
  struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };

  GlRenderer() = default;
  bool init(ProcLoader loader, const GlRendererOptions& options, std::string& error);
  bool build(Program& program, const char* vertex, const char* fragment, std::string& error,
             const char* defines = "");
  void setSceneUniforms(const Program& program, const SkyPalette& sky, const glm::mat4& view,
                        const glm::mat4& viewProjection, bool detail, Vec3 eye = Vec3(0.0f));
  void makeMeshBatch(Batch& batch);
  void upload(Batch& batch, const void* data, std::size_t bytes, int count, bool dynamic);
  // The lowest screen row whose sky looks above the horizon (height_ when none does).
  int skyBottomRow(const glm::mat4& inverseViewProjection, Vec3 eye, int height) const;
  // The target the 3D scene is drawn into, at its scale, sized to w by h; false (and the
  // scene drawn straight onto the screen) when the driver refuses it.
  bool sceneTarget(int w, int h);
  void releaseSceneTarget();
  CachedAtlas* atlasFor(int size);  // one of the sizes atlasSizeNear gives
  void drawParticles(const FrameView& frame, const glm::mat4& view, const glm::mat4& viewProjection);
  // What the tints over the whole screen drawn after an interface draw do to its colour:
  // rgb -> rgb * keep + add, its alpha kept.
  struct ColorFold {
    float keep = 1.0f;
    Vec3 add{0.0f};
    Vec4 apply(Vec4 c) const { return Vec4(Vec3(c) * keep + add, c.a); }
  };
  // `folds`, when given, holds one fold for each draw.
  void drawUi(const std::vector<UiDraw>& ui, const std::vector<ColorFold>* folds = nullptr);

  Api api_;
  ShaderDialect dialect_ = ShaderDialect::Core33;
  Program scene_;     // plain surfaces and figures
  Program building_;
  Program asphalt_;
  Program paving_;
  Program shadow_;
  Program figure_;  // fighters and cars, with the fill light the sky gives them
  std::vector<SurfaceRange> sceneryRanges_;
  std::vector<SceneryBox> occluders_;
  // What the shadows fall on, and the figures' and shadows' meshes, rebuilt every frame
  // in storage that is kept.
  struct Meshes;
  std::unique_ptr<Meshes> meshes_;
  Program sky_;       // the day's, with a sun
  Program nightSky_;  // the night's, with stars
  Program ui_;       // glyphs, from a text atlas
  Program uiPlain_;  // rects and shapes, one colour each
  Program particle_;
  Program stretch_;  // the scene's target onto the screen
  Batch scenery_;
  Batch figures_;
  Batch shadows_;
  Batch uiBatch_;
  Batch particles_;
  unsigned emptyVao_ = 0;
  unsigned sceneFramebuffer_ = 0;
  unsigned sceneColor_ = 0;
  unsigned sceneDepth_ = 0;
  int sceneWidth_ = 0;
  int sceneHeight_ = 0;
  bool sceneTargetFailed_ = false;
  FontFace font_;
  std::map<int, CachedAtlas> atlases_;
  std::uint64_t frameNo_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace cb::gl
