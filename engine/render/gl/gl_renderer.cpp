#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/internal/blob_shadows.h"
#include "engine/render/internal/mesh_builder.h"
#include "engine/render/internal/overhead_bars.h"
#include "engine/render/sky_palette.h"
#include "engine/render/internal/view_frustum.h"

namespace cb::gl {
namespace {

constexpr std::size_t kMaxAtlases = 16;  // a menu draws about ten sizes, texts shrunk to fit a few more

}  // namespace

struct GlRenderer::Meshes {
  GroundMap ground;
  IndexedMesh figures;
  std::vector<MeshVertex> shadows;
};

int GlRenderer::Program::at(std::string_view name) const {
  auto it = uniforms.find(name);
  return it == uniforms.end() ? -1 : it->second;
}

std::unique_ptr<GlRenderer> GlRenderer::create(ProcLoader loader, const GlRendererOptions& options,
                                               std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->init(loader, options, error)) return nullptr;
  return r;
}

bool GlRenderer::init(ProcLoader loader, const GlRendererOptions& options, std::string& error) {
  const char* missing = nullptr;
  if (!api_.load(loader, &missing)) {
    error = std::string("the GL entry point ") + (missing ? missing : "loader") + " is missing";
    return false;
  }
  dialect_ = options.dialect;
  meshes_ = std::make_unique<Meshes>();
  if (!build(scene_, kSceneVertex, kSceneFragment, error)) return false;
  if (!build(building_, kSceneVertex, kSceneFragment, error, "#define BUILDING 1\n")) return false;
  if (!build(asphalt_, kSceneVertex, kSceneFragment, error, "#define ASPHALT 1\n")) return false;
  if (!build(paving_, kSceneVertex, kSceneFragment, error, "#define PAVING 1\n")) return false;
  if (!build(shadow_, kSceneVertex, kSceneFragment, error, "#define SHADOW 1\n")) return false;
  if (!build(figure_, kSceneVertex, kSceneFragment, error, "#define FIGURE 1\n")) return false;
  if (!build(sky_, kSkyVertex, kSkyFragment, error)) return false;
  if (!build(nightSky_, kSkyVertex, kSkyFragment, error, "#define NIGHT 1\n")) return false;
  if (!build(ui_, kUiVertex, kUiFragment, error)) return false;
  if (!build(uiPlain_, kUiVertex, kUiFragment, error, "#define PLAIN 1\n")) return false;
  if (!build(particle_, kParticleVertex, kParticleFragment, error)) return false;
  if (!build(stretch_, kStretchVertex, kStretchFragment, error)) return false;

  makeMeshBatch(scenery_);
  makeMeshBatch(figures_);
  // The element buffer binding belongs to the vertex array.
  api_.GenBuffers(1, &figures_.ebo);
  api_.BindVertexArray(figures_.vao);
  api_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, figures_.ebo);
  api_.BindVertexArray(0);
  makeMeshBatch(shadows_);
  api_.GenVertexArrays(1, &uiBatch_.vao);
  api_.GenBuffers(1, &uiBatch_.vbo);
  api_.BindVertexArray(uiBatch_.vao);
  api_.BindBuffer(GL_ARRAY_BUFFER, uiBatch_.vbo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  api_.EnableVertexAttribArray(0);
  api_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  api_.EnableVertexAttribArray(1);
  api_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  api_.EnableVertexAttribArray(2);
  api_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  api_.GenVertexArrays(1, &particles_.vao);
  api_.GenBuffers(1, &particles_.vbo);
  api_.BindVertexArray(particles_.vao);
  api_.BindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
  const auto pstride = static_cast<GLsizei>(sizeof(ParticleVertex));
  api_.EnableVertexAttribArray(0);
  api_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride,
                           reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
  api_.EnableVertexAttribArray(1);
  api_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride, reinterpret_cast<const void*>(offsetof(ParticleVertex, uv)));
  api_.EnableVertexAttribArray(2);
  api_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride,
                           reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
  api_.GenVertexArrays(1, &emptyVao_);
  api_.BindVertexArray(0);

  font_.load(options.fontPath);  // without it the game still plays, only without text
  return true;
}

GlRenderer::~GlRenderer() {
  for (Batch* b : {&scenery_, &figures_, &shadows_, &uiBatch_, &particles_}) {
    if (b->vbo) api_.DeleteBuffers(1, &b->vbo);
    if (b->ebo) api_.DeleteBuffers(1, &b->ebo);
    if (b->vao) api_.DeleteVertexArrays(1, &b->vao);
  }
  releaseSceneTarget();
  if (emptyVao_) api_.DeleteVertexArrays(1, &emptyVao_);
  for (auto& [size, cached] : atlases_) {
    if (cached.texture) api_.DeleteTextures(1, &cached.texture);
  }
  for (Program* p : {&scene_, &building_, &asphalt_, &paving_, &shadow_, &figure_, &sky_, &nightSky_, &ui_, &uiPlain_,
                     &particle_, &stretch_}) {
    if (p->id) api_.DeleteProgram(p->id);
  }
}

bool GlRenderer::build(Program& program, const char* vertex, const char* fragment, std::string& error,
                       const char* defines) {
  const std::string header = shaderHeader(dialect_);
  auto compile = [&](GLenum kind, const char* body) -> GLuint {
    const GLuint s = api_.CreateShader(kind);
    const char* parts[3] = {header.c_str(), defines, body};
    api_.ShaderSource(s, 3, parts, nullptr);
    api_.CompileShader(s);
    GLint ok = 0;
    api_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      api_.GetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
      api_.DeleteShader(s);
      return 0;
    }
    return s;
  };
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!fs) {
    api_.DeleteShader(vs);
    return false;
  }
  program.id = api_.CreateProgram();
  api_.AttachShader(program.id, vs);
  api_.AttachShader(program.id, fs);
  api_.LinkProgram(program.id);
  api_.DeleteShader(vs);
  api_.DeleteShader(fs);
  GLint ok = 0;
  api_.GetProgramiv(program.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    api_.GetProgramInfoLog(program.id, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return false;
  }
  // Uniform locations are looked up once; a name a program lacks stays out of its table.
  for (const char* name : {"uViewProjection", "uView", "uEye", "uLightDirection", "uLightColor", "uAmbient", "uHorizon",
                           "uFogDistance", "uWindowGlow", "uDetail", "uInverseViewProjection", "uZenith", "uScreen",
                           "uAtlas", "uScene", "uFill"}) {
    const GLint loc = api_.GetUniformLocation(program.id, name);
    if (loc >= 0) program.uniforms[name] = loc;
  }
  return true;
}

void GlRenderer::makeMeshBatch(Batch& batch) {
  api_.GenVertexArrays(1, &batch.vao);
  api_.GenBuffers(1, &batch.vbo);
  api_.BindVertexArray(batch.vao);
  api_.BindBuffer(GL_ARRAY_BUFFER, batch.vbo);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  api_.EnableVertexAttribArray(0);
  api_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  api_.EnableVertexAttribArray(1);
  api_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  api_.EnableVertexAttribArray(2);
  api_.VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  api_.EnableVertexAttribArray(3);
  api_.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, surface)));
  api_.BindVertexArray(0);
}

void GlRenderer::upload(Batch& batch, const void* data, std::size_t bytes, int count, bool dynamic) {
  api_.BindBuffer(GL_ARRAY_BUFFER, batch.vbo);
  api_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes ? data : nullptr,
                  dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
  batch.count = count;
}

void GlRenderer::setScenery(const Scenery& scenery) {
  std::vector<MeshVertex> vertices;
  vertices.reserve(scenery.boxes.size() * 30);
  sceneryRanges_.clear();
  // What can stand between the eye and a fighter's head: anything taller than a kerb.
  occluders_.clear();
  meshes_->ground = GroundMap(scenery);
  for (const SceneryBox& b : scenery.boxes) {
    if (b.max.y - b.min.y > 1.0f) occluders_.push_back(b);
  }
  // Buildings first: they hide much of the street behind them, which the depth test then
  // rejects before it is shaded.
  const std::pair<const Program*, std::vector<Surface>> groups[] = {
      {&building_, {Surface::Building}},
      {&paving_, {Surface::Paving}},
      {&asphalt_, {Surface::Asphalt}},
      {&scene_, {Surface::Plain, Surface::Marking, Surface::Grass}},
  };
  for (const auto& [program, kinds] : groups) {
    const int first = static_cast<int>(vertices.size());
    for (const SceneryBox& box : scenery.boxes) {
      if (std::find(kinds.begin(), kinds.end(), box.surface) != kinds.end()) appendSceneryBox(vertices, box);
    }
    const int count = static_cast<int>(vertices.size()) - first;
    if (count > 0) sceneryRanges_.push_back({program, first, count});
  }
  upload(scenery_, vertices.data(), vertices.size() * sizeof(MeshVertex), static_cast<int>(vertices.size()), false);
}

void GlRenderer::setSceneUniforms(const Program& program, const SkyPalette& sky, const glm::mat4& view,
                                  const glm::mat4& viewProjection, bool detail, Vec3 eye) {
  api_.UseProgram(program.id);
  api_.UniformMatrix4fv(program.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  api_.UniformMatrix4fv(program.at("uView"), 1, GL_FALSE, glm::value_ptr(view));
  api_.Uniform3fv(program.at("uLightDirection"), 1, glm::value_ptr(sky.lightDirection));
  api_.Uniform3fv(program.at("uLightColor"), 1, glm::value_ptr(sky.lightColor));
  api_.Uniform3fv(program.at("uAmbient"), 1, glm::value_ptr(sky.ambient));
  api_.Uniform3fv(program.at("uHorizon"), 1, glm::value_ptr(sky.horizon));
  api_.Uniform1f(program.at("uFogDistance"), sky.fogDistance);
  api_.Uniform1f(program.at("uWindowGlow"), sky.windowGlow);
  api_.Uniform1f(program.at("uDetail"), detail ? 1.0f : 0.0f);
  api_.Uniform3fv(program.at("uEye"), 1, glm::value_ptr(eye));
  api_.Uniform3fv(program.at("uFill"), 1, glm::value_ptr(sky.figureFill));
}

namespace {

constexpr float kVeiledSceneScale = 0.5f;

bool fillsScreen(const UiDraw& d, Vec2 screen) {
  return d.kind == UiDrawKind::Rect && d.fill >= 1.0f && d.rect.min.x <= 0.5f && d.rect.min.y <= 0.5f &&
         d.rect.max.x >= screen.x - 0.5f && d.rect.max.y >= screen.y - 0.5f;
}

}  // namespace

void GlRenderer::releaseSceneTarget() {
  if (sceneFramebuffer_) api_.DeleteFramebuffers(1, &sceneFramebuffer_);
  if (sceneColor_) api_.DeleteTextures(1, &sceneColor_);
  if (sceneDepth_) api_.DeleteRenderbuffers(1, &sceneDepth_);
  sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
  sceneWidth_ = sceneHeight_ = 0;
}

bool GlRenderer::sceneTarget(int w, int h) {
  if (sceneTargetFailed_) return false;
  if (sceneFramebuffer_ && w == sceneWidth_ && h == sceneHeight_) return true;
  releaseSceneTarget();
  api_.GenFramebuffers(1, &sceneFramebuffer_);
  api_.GenTextures(1, &sceneColor_);
  api_.GenRenderbuffers(1, &sceneDepth_);
  api_.BindTexture(GL_TEXTURE_2D, sceneColor_);
  // Desktop GL keeps the texels in the window's own blue-first order, so a software
  // rasteriser stretches them onto the screen without converting each one; OpenGL ES has
  // no such format without an extension.
  if (dialect_ == ShaderDialect::Es30) {
    api_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  } else {
    api_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  }
  // One filter for both directions: a sampler that must choose between two works out a
  // level of detail for every pixel.
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  api_.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  api_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  api_.BindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  api_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  api_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  const bool complete = api_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Once is enough to know: the scene is drawn straight onto the screen from then on.
    Log::error("renderer: the driver refused the scene's own target; it is drawn onto the screen without a depth test");
    releaseSceneTarget();
    sceneTargetFailed_ = true;
    return false;
  }
  sceneWidth_ = w;
  sceneHeight_ = h;
  return true;
}

void GlRenderer::draw(const FrameView& frame) {
  ++frameNo_;
  width_ = std::max(1, static_cast<int>(frame.screenSize.x));
  height_ = std::max(1, static_cast<int>(frame.screenSize.y));
  // An opaque rect over the whole screen (a menu's backdrop, a fade at its darkest) hides
  // everything drawn before it: the city, the sky and the interface under it are skipped.
  const Vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
  std::size_t cover = 0;
  bool covered = false;
  for (std::size_t i = 0; i < frame.ui.size(); ++i) {
    if (fillsScreen(frame.ui[i], screen) && frame.ui[i].color.a >= 0.999f) {
      cover = i;
      covered = true;
    }
  }
  if (covered) {
    api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    api_.Viewport(0, 0, width_, height_);
    api_.DepthMask(GL_TRUE);
    // The cover itself is laid by the clear, far cheaper than shading it.
    const Vec4 c = frame.ui[cover].color;
    api_.ClearColor(c.r, c.g, c.b, 1.0f);
    api_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawUi(std::vector<UiDraw>(frame.ui.begin() + static_cast<std::ptrdiff_t>(cover) + 1, frame.ui.end()));
    api_.BindVertexArray(0);
    return;
  }
  // Tints over the whole screen under all the rest of the interface are flat colours: laid
  // over the scene at its own scale, they cost a fraction of a full-size layer.
  std::size_t tints = 0;
  while (tints < frame.ui.size() && fillsScreen(frame.ui[tints], screen)) ++tints;

  float scale = std::isfinite(frame.sceneScale) ? std::clamp(frame.sceneScale, 0.25f, 1.0f) : 1.0f;
  // A city seen only through a veil (the main menu's) needs neither every pixel nor the
  // surfaces' patterns: at half the size and plain it costs a fraction and reads the same.
  const bool veiled = tints > 0;
  // Every later tint over the whole screen (a fade, the dimming under a panel) goes into the
  // scene's target too, and whatever of the interface lies under it takes its colour as its
  // vertices are made: a tint is a mix, and mixing before drawing is drawing before mixing.
  std::vector<UiDraw> laterTints;
  for (std::size_t i = tints; i < frame.ui.size(); ++i) {
    if (fillsScreen(frame.ui[i], screen)) laterTints.push_back(frame.ui[i]);
  }
  // Half of the scale the screen's size gives: a tall phone's veiled city has the pixels of
  // a window's, not three times as many.
  if (veiled) scale *= kVeiledSceneScale;
  const bool detail = frame.detail && !veiled;
  int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
  int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
  // The scene always has a target of its own, at full size too: the window has no depth
  // buffer, which lets a software rasteriser copy the finished scene onto it row by row.
  const bool ownTarget = sceneTarget(sceneW, sceneH);
  if (ownTarget) {
    api_.BindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  } else {
    sceneW = width_;
    sceneH = height_;
  }
  api_.Viewport(0, 0, sceneW, sceneH);
  api_.DepthMask(GL_TRUE);
  const SkyPalette sky = skyPalette(frame.sky);
  // Below the horizon the sky is its horizon colour: the clear lays it, so the sky's
  // program shades only the rows above.
  api_.ClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
  api_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Vec3 eye = frame.camera.eye;
  if (glm::length(frame.camera.target - eye) < 1e-3f) eye += Vec3(0.0f, 0.0f, -1.0f);
  const glm::mat4 view = glm::lookAt(eye, frame.camera.target, Vec3(0.0f, 1.0f, 0.0f));
  const glm::mat4 viewProjection = viewProjectionOf(frame.camera, Vec2(static_cast<float>(width_), static_cast<float>(height_)));

  // Figures, cars and their shadows, rebuilt every frame.
  IndexedMesh& figureMesh = meshes_->figures;
  std::vector<MeshVertex>& shadowVerts = meshes_->shadows;
  figureMesh.clear();
  shadowVerts.clear();
  figureMesh.vertices.reserve(frame.figures.size() * kFigureVertices + frame.vehicles.size() * kVehicleVertices);
  // Only what may show: most of the traffic is streets away.
  const ViewFrustum frustum(viewProjection);
  for (const VehicleDraw& v : frame.vehicles) {
    if (frustum.mayShow(v.position + Vec3(0.0f, 0.8f, 0.0f), 2.6f)) appendVehicle(figureMesh, v);
  }
  // The hero's ring keeps its brightness under any sky: its colour is lifted by as much as
  // the sky's light on the street falls short.
  const Vec3 streetLight = sky.ambient * 1.0f + sky.lightColor * std::max(sky.lightDirection.y, 0.0f);
  const float ringLift = std::clamp(1.3f / std::max({streetLight.r, streetLight.g, streetLight.b, 0.05f}), 1.0f, 8.0f);
  // Figures drawn over the veil come last, so they are one run to draw again.
  std::size_t overVeilFrom = 0;
  for (const bool overVeil : {false, true}) {
    if (overVeil) overVeilFrom = figureMesh.indices.size();
    for (const FigureDraw& f : frame.figures) {
      if (f.look.overVeil != overVeil) continue;
      const float size = f.look.height * std::max(1.0f, f.look.bulk);
      // Lying down or leaping, a figure stays within about its height of its feet.
      if (!frustum.mayShow(f.position + Vec3(0.0f, 0.5f * f.look.height, 0.0f), 1.2f * size)) continue;
      const FigureDetail detail = figureDetailAt(glm::length(f.position - eye), f.look.height);
      if (f.look.marked) {
        FigureDraw lifted = f;
        lifted.look.mark *= ringLift;
        appendFigure(figureMesh, lifted, detail);
      } else {
        appendFigure(figureMesh, f, detail);
      }
    }
  }
  appendBlobShadows(shadowVerts, frame, meshes_->ground, sky.lightDirection, &frustum);
  upload(figures_, figureMesh.vertices.data(), figureMesh.vertices.size() * sizeof(MeshVertex),
         static_cast<int>(figureMesh.indices.size()), true);
  api_.BindVertexArray(figures_.vao);  // whose element buffer this is
  api_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, figures_.ebo);
  api_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(figureMesh.indices.size() * sizeof(std::uint32_t)),
                  figureMesh.indices.empty() ? nullptr : figureMesh.indices.data(), GL_STREAM_DRAW);
  upload(shadows_, shadowVerts.data(), shadowVerts.size() * sizeof(MeshVertex), static_cast<int>(shadowVerts.size()),
         true);

  api_.Enable(GL_DEPTH_TEST);
  api_.DepthFunc(GL_LESS);
  api_.Enable(GL_CULL_FACE);
  api_.CullFace(GL_BACK);
  api_.Disable(GL_BLEND);

  // Nearest first, so the depth test rejects what lies behind before it is shaded.
  if (figures_.count > 0) {
    setSceneUniforms(figure_, sky, view, viewProjection, detail, eye);
    api_.BindVertexArray(figures_.vao);
    api_.DrawElements(GL_TRIANGLES, figures_.count, GL_UNSIGNED_INT, nullptr);
  }
  api_.BindVertexArray(scenery_.vao);
  for (const SurfaceRange& range : sceneryRanges_) {
    // The low quality draws every surface plain, walls too: their windows are the dearest
    // pattern to shade.
    const Program& program = detail ? *range.program : scene_;
    setSceneUniforms(program, sky, view, viewProjection, detail);
    api_.BindVertexArray(scenery_.vao);
    api_.DrawArrays(GL_TRIANGLES, range.first, range.count);
  }

  // The sky only where nothing was drawn, and only in the rows that look above the horizon.
  const glm::mat4 inverse = glm::inverse(viewProjection);
  const int skyFrom = skyBottomRow(inverse, eye, sceneH);
  if (skyFrom < sceneH) {
    api_.DepthFunc(GL_LEQUAL);
    api_.DepthMask(GL_FALSE);
    api_.Disable(GL_CULL_FACE);
    api_.Enable(GL_SCISSOR_TEST);
    api_.Scissor(0, skyFrom, sceneW, sceneH - skyFrom);
    const Program& skyProgram = sky.windowGlow >= 1.0f ? nightSky_ : sky_;
    api_.UseProgram(skyProgram.id);
    api_.UniformMatrix4fv(skyProgram.at("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    api_.Uniform3fv(skyProgram.at("uEye"), 1, glm::value_ptr(eye));
    api_.Uniform3fv(skyProgram.at("uZenith"), 1, glm::value_ptr(sky.zenith));
    api_.Uniform3fv(skyProgram.at("uHorizon"), 1, glm::value_ptr(sky.horizon));
    api_.Uniform3fv(skyProgram.at("uLightDirection"), 1, glm::value_ptr(sky.lightDirection));
    api_.Uniform3fv(skyProgram.at("uLightColor"), 1, glm::value_ptr(sky.lightColor));
    api_.BindVertexArray(emptyVao_);
    api_.DrawArrays(GL_TRIANGLES, 0, 3);
    api_.Disable(GL_SCISSOR_TEST);
  }
  api_.DepthFunc(GL_LEQUAL);
  api_.DepthMask(GL_FALSE);
  api_.Disable(GL_CULL_FACE);

  // Shadows over the ground, blended, nudged towards the eye so they never fight it.
  if (shadows_.count > 0) {
    api_.Enable(GL_BLEND);
    api_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    api_.Enable(GL_POLYGON_OFFSET_FILL);
    api_.PolygonOffset(-1.0f, -2.0f);
    setSceneUniforms(shadow_, sky, view, viewProjection, detail);
    api_.BindVertexArray(shadows_.vao);
    api_.DrawArrays(GL_TRIANGLES, 0, shadows_.count);
    api_.Disable(GL_POLYGON_OFFSET_FILL);
  }

  drawParticles(frame, view, viewProjection);
  if (tints > 0) drawUi(std::vector<UiDraw>(frame.ui.begin(), frame.ui.begin() + static_cast<std::ptrdiff_t>(tints)));

  // A figure on show behind a menu stands clear of its veil: drawn again over it, where its
  // first drawing left its depth (the same vertices meet the same depth, and pass).
  const std::size_t overVeilCount = figureMesh.indices.size() - overVeilFrom;
  if (tints > 0 && overVeilCount > 0) {
    api_.Enable(GL_DEPTH_TEST);
    api_.DepthFunc(GL_LEQUAL);
    api_.DepthMask(GL_FALSE);
    api_.Enable(GL_CULL_FACE);
    api_.Disable(GL_BLEND);
    setSceneUniforms(figure_, sky, view, viewProjection, detail, eye);
    api_.BindVertexArray(figures_.vao);
    api_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(overVeilCount), GL_UNSIGNED_INT,
                      reinterpret_cast<const void*>(overVeilFrom * sizeof(std::uint32_t)));
    api_.Disable(GL_CULL_FACE);
  }
  drawUi(laterTints);

  if (ownTarget) {
    // Stretched onto the screen, where the interface is drawn sharp over it.
    api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    api_.Viewport(0, 0, width_, height_);
    api_.Disable(GL_DEPTH_TEST);
    api_.Disable(GL_BLEND);
    api_.Disable(GL_CULL_FACE);
    api_.UseProgram(stretch_.id);
    api_.Uniform1i(stretch_.at("uScene"), 0);
    api_.ActiveTexture(GL_TEXTURE0);
    api_.BindTexture(GL_TEXTURE_2D, sceneColor_);
    api_.BindVertexArray(emptyVao_);
    api_.DrawArrays(GL_TRIANGLES, 0, 6);
  }

  // Bars over the fighters first, the HUD over them; the tints left out, each folded into
  // what it lies over.
  std::vector<UiDraw> ui = overheadBars(frame, occluders_, frame.ui);
  ui.insert(ui.end(), frame.ui.begin() + static_cast<std::ptrdiff_t>(tints), frame.ui.end());
  std::vector<ColorFold> folds(ui.size());
  ColorFold fold;
  for (std::size_t i = ui.size(); i-- > 0;) {
    const UiDraw& d = ui[i];
    if (fillsScreen(d, screen)) {
      // This tint comes before every one met so far: x -> fold(mix(x, tint, a)).
      const float a = std::clamp(d.color.a, 0.0f, 1.0f);
      fold.add += fold.keep * a * Vec3(d.color);
      fold.keep *= 1.0f - a;
    }
    folds[i] = fold;
  }
  std::vector<UiDraw> shown;
  std::vector<ColorFold> shownFolds;
  shown.reserve(ui.size());
  shownFolds.reserve(ui.size());
  for (std::size_t i = 0; i < ui.size(); ++i) {
    if (fillsScreen(ui[i], screen)) continue;
    shown.push_back(std::move(ui[i]));
    shownFolds.push_back(folds[i]);
  }
  drawUi(shown, &shownFolds);
  api_.BindVertexArray(0);
  api_.DepthMask(GL_TRUE);
}

int GlRenderer::skyBottomRow(const glm::mat4& inverseViewProjection, Vec3 eye, int height) const {
  // A far-plane point (x, y) of the screen looks level when its world height is the eye's:
  // r . (x, y, 1, 1) = 0, a straight line across the screen.
  const glm::vec4 r = glm::row(inverseViewProjection, 1) - eye.y * glm::row(inverseViewProjection, 3);
  const glm::vec4 w = glm::row(inverseViewProjection, 3);
  const auto above = [&](float x, float y) {
    const glm::vec4 p(x, y, 1.0f, 1.0f);
    return glm::dot(r, p) * glm::dot(w, p) > 0.0f;
  };
  if (!above(0.0f, 1.0f) && !above(0.0f, -1.0f)) return height;  // looking down: no sky at all
  if (std::abs(r.y) < 1e-6f || !above(0.0f, 1.0f)) return 0;      // no level line to cut at: all of it
  float lowest = 1.0f;
  for (float x : {-1.0f, 1.0f}) lowest = std::min(lowest, -(r.x * x + r.z + r.w) / r.y);
  if (lowest <= -1.0f) return 0;
  // Two rows of margin for the rounding of the line onto pixels.
  const int row = static_cast<int>(std::floor((lowest + 1.0f) * 0.5f * static_cast<float>(height))) - 2;
  return std::clamp(row, 0, height);
}

GlRenderer::CachedAtlas* GlRenderer::atlasFor(int size) {
  if (!font_.loaded()) return nullptr;
  auto it = atlases_.find(size);
  if (it == atlases_.end()) {
    if (atlases_.size() >= kMaxAtlases) {
      auto oldest = std::min_element(atlases_.begin(), atlases_.end(),
                                     [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
      // One drawn this frame may still have glyphs waiting to be drawn: keep it, over the cap.
      if (oldest->second.lastUsed < frameNo_) {
        api_.DeleteTextures(1, &oldest->second.texture);
        atlases_.erase(oldest);
      }
    }
    CachedAtlas cached;
    cached.atlas = FontAtlas::bake(font_, size);
    if (!cached.atlas) return nullptr;
    api_.GenTextures(1, &cached.texture);
    api_.BindTexture(GL_TEXTURE_2D, cached.texture);
    api_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, cached.atlas->width(), cached.atlas->height(), 0, GL_RED,
                    GL_UNSIGNED_BYTE, cached.atlas->bitmap().data());
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    cached.atlas->releaseBitmap();  // the texture holds the glyphs now; layout needs only their metrics
    it = atlases_.emplace(size, std::move(cached)).first;
  }
  it->second.lastUsed = frameNo_;
  return &it->second;
}

void GlRenderer::drawParticles(const FrameView& frame, const glm::mat4& view, const glm::mat4& viewProjection) {
  if (frame.particles.empty()) return;
  // The camera's right and up in the world, so each square faces the eye.
  const Vec3 right(view[0][0], view[1][0], view[2][0]);
  const Vec3 up(view[0][1], view[1][1], view[2][1]);
  std::vector<ParticleVertex> verts;
  verts.reserve(frame.particles.size() * 6);
  for (const ParticleDraw& p : frame.particles) {
    const Vec3 r = right * (p.size * 0.5f);
    const Vec3 u = up * (p.size * 0.5f);
    const ParticleVertex v0{p.position - r - u, {-1.0f, -1.0f}, p.color};
    const ParticleVertex v1{p.position + r - u, {1.0f, -1.0f}, p.color};
    const ParticleVertex v2{p.position + r + u, {1.0f, 1.0f}, p.color};
    const ParticleVertex v3{p.position - r + u, {-1.0f, 1.0f}, p.color};
    verts.insert(verts.end(), {v0, v1, v2, v0, v2, v3});
  }
  api_.Enable(GL_DEPTH_TEST);
  api_.DepthFunc(GL_LEQUAL);
  api_.DepthMask(GL_FALSE);
  api_.Disable(GL_CULL_FACE);
  api_.Enable(GL_BLEND);
  api_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  api_.UseProgram(particle_.id);
  api_.UniformMatrix4fv(particle_.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  api_.BindVertexArray(particles_.vao);
  upload(particles_, verts.data(), verts.size() * sizeof(ParticleVertex), static_cast<int>(verts.size()), true);
  // One draw for every particle of the scene.
  api_.DrawArrays(GL_TRIANGLES, 0, particles_.count);
  api_.Disable(GL_BLEND);
}

void GlRenderer::drawUi(const std::vector<UiDraw>& ui, const std::vector<ColorFold>* folds) {
  if (ui.empty()) return;
  api_.Disable(GL_DEPTH_TEST);
  api_.Disable(GL_CULL_FACE);
  api_.Enable(GL_BLEND);
  api_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  api_.UseProgram(ui_.id);
  api_.Uniform2f(ui_.at("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  api_.Uniform1i(ui_.at("uAtlas"), 0);
  api_.UseProgram(uiPlain_.id);
  api_.Uniform2f(uiPlain_.at("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  api_.ActiveTexture(GL_TEXTURE0);
  api_.BindVertexArray(uiBatch_.vao);

  std::vector<UiVertex> verts;
  // 0: plain rects and shapes, drawn by the program that fetches no texel.
  unsigned boundTexture = 0;
  const Program* inUse = &uiPlain_;
  bool blending = true;
  auto flush = [&] {
    if (verts.empty()) return;
    const Program* wanted = boundTexture ? &ui_ : &uiPlain_;
    if (wanted != inUse) {
      api_.UseProgram(wanted->id);
      inUse = wanted;
    }
    // Plain shapes all opaque (most buttons and panels) need not read what lies under them:
    // a software rasteriser writes them for a fraction of a blend.
    const bool opaque = !boundTexture && std::all_of(verts.begin(), verts.end(),
                                                     [](const UiVertex& v) { return v.color.a >= 1.0f; });
    if (opaque == blending) {
      if (opaque) {
        api_.Disable(GL_BLEND);
      } else {
        api_.Enable(GL_BLEND);
      }
      blending = !opaque;
    }
    if (boundTexture) api_.BindTexture(GL_TEXTURE_2D, boundTexture);
    upload(uiBatch_, verts.data(), verts.size() * sizeof(UiVertex), static_cast<int>(verts.size()), true);
    api_.DrawArrays(GL_TRIANGLES, 0, uiBatch_.count);
    verts.clear();
  };
  auto quad = [&](Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Vec4 color) {
    // uv v runs down the atlas while screen y runs up.
    const UiVertex v0{{a.x, a.y}, {uvA.x, uvB.y}, color};
    const UiVertex v1{{b.x, a.y}, {uvB.x, uvB.y}, color};
    const UiVertex v2{{b.x, b.y}, {uvB.x, uvA.y}, color};
    const UiVertex v3{{a.x, b.y}, {uvA.x, uvA.y}, color};
    verts.insert(verts.end(), {v0, v1, v2, v0, v2, v3});
  };
  auto useTexture = [&](unsigned texture) {
    if (texture != boundTexture) {
      flush();
      boundTexture = texture;
    }
  };

  for (std::size_t n = 0; n < ui.size(); ++n) {
    const UiDraw& d = ui[n];
    const ColorFold fold = folds && n < folds->size() ? (*folds)[n] : ColorFold{};
    const Vec4 color = fold.apply(d.color);
    if (d.kind == UiDrawKind::Shape) {
      useTexture(0);
      for (std::size_t i = 0; i + 2 < d.triangles.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) verts.push_back(UiVertex{d.triangles[i + k], Vec2(-1.0f), color});
      }
      continue;
    }
    if (d.kind == UiDrawKind::Rect) {
      Rect r = d.rect;
      r.max.x = r.min.x + (r.max.x - r.min.x) * std::clamp(d.fill, 0.0f, 1.0f);
      useTexture(0);
      const float radius = std::min({d.corner, (r.max.x - r.min.x) * 0.5f, (r.max.y - r.min.y) * 0.5f});
      if (radius < 1.0f) {
        quad(r.min, r.max, Vec2(-1.0f), Vec2(-1.0f), color);
        continue;
      }
      // Rounded: the cross of two rects and a fan at each corner, plain geometry so the
      // interface keeps its one cheap program.
      quad(Vec2(r.min.x + radius, r.min.y), Vec2(r.max.x - radius, r.max.y), Vec2(-1.0f), Vec2(-1.0f), color);
      quad(Vec2(r.min.x, r.min.y + radius), Vec2(r.min.x + radius, r.max.y - radius), Vec2(-1.0f), Vec2(-1.0f), color);
      quad(Vec2(r.max.x - radius, r.min.y + radius), Vec2(r.max.x, r.max.y - radius), Vec2(-1.0f), Vec2(-1.0f), color);
      const Vec2 centres[4] = {{r.max.x - radius, r.max.y - radius}, {r.min.x + radius, r.max.y - radius},
                               {r.min.x + radius, r.min.y + radius}, {r.max.x - radius, r.min.y + radius}};
      const int steps = radius > 12.0f ? 8 : 4;
      for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < steps; ++i) {
          const float a0 = 1.5707963f * (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(steps));
          const float a1 = 1.5707963f * (static_cast<float>(k) + static_cast<float>(i + 1) / static_cast<float>(steps));
          const Vec2 c = centres[k];
          const UiVertex v0{c, Vec2(-1.0f), color};
          const UiVertex v1{c + Vec2(std::cos(a0), std::sin(a0)) * radius, Vec2(-1.0f), color};
          const UiVertex v2{c + Vec2(std::cos(a1), std::sin(a1)) * radius, Vec2(-1.0f), color};
          verts.insert(verts.end(), {v0, v1, v2});
        }
      }
      continue;
    }
    CachedAtlas* cached = nullptr;
    fittedAtlas(d.text, d.rect, d.pixelSize, [&](int size) -> const FontAtlas* {
      cached = atlasFor(size);
      return cached ? cached->atlas.get() : nullptr;
    });
    if (!cached) continue;
    useTexture(cached->texture);
    auto glyphs = cached->atlas->layout(d.text, d.rect, d.align);
    if (d.zoom != Vec2(1.0f)) {
      const Vec2 c = d.rect.center();
      for (GlyphQuad& g : glyphs) {
        g.min = c + (g.min - c) * d.zoom;
        g.max = c + (g.max - c) * d.zoom;
      }
    }
    // A soft drop shadow keeps light text readable over a bright sky.
    const float offset = std::max(1.0f, d.pixelSize * d.zoom.y / 18.0f);
    const Vec4 shade = fold.apply(Vec4(0.0f, 0.0f, 0.0f, d.color.a * 0.55f));
    for (const GlyphQuad& g : glyphs) {
      quad(g.min + Vec2(offset, -offset), g.max + Vec2(offset, -offset), g.uvMin, g.uvMax, shade);
    }
    for (const GlyphQuad& g : glyphs) quad(g.min, g.max, g.uvMin, g.uvMax, color);
  }
  flush();
  api_.Disable(GL_BLEND);
  api_.Enable(GL_DEPTH_TEST);
}

Pixels GlRenderer::readPixels() {
  Pixels p;
  if (width_ <= 0 || height_ <= 0) return p;
  p.width = width_;
  p.height = height_;
  const auto rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height_));
  api_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  api_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL reads bottom row first; images list the top row first.
  p.rgba.resize(raw.size());
  for (int y = 0; y < height_; ++y) {
    std::memcpy(p.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                raw.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes, rowBytes);
  }
  // The window's alpha is whatever blending left; a picture is opaque.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

std::string GlRenderer::description() const {
  auto str = [this](GLenum what) {
    const auto* s = reinterpret_cast<const char*>(api_.GetString(what));
    return std::string(s ? s : "?");
  };
  return str(GL_RENDERER) + ", " + str(GL_VERSION);
}

void GlRenderer::finish() { api_.Finish(); }

}  // namespace cb::gl
