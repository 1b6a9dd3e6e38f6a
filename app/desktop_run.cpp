#include "app/desktop_run.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <string_view>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/camera_clearance.h"
#include "app/city_scenery.h"
#include "app/fighter_looks.h"
#include "app/game_boot.h"
#include "app/options.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_events.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/render/camera_rig.h"
#include "engine/render/frame_collector.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_input_target.h"
#include "game/front_end/desktop_settings.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_pause_keys.h"
#include "game/presentation/fight_feedback.h"
#include "game/saved_state/pref_keys.h"
#include "game/scenes/scene_names.h"

namespace cb {
namespace {

// Game logic runs in fixed steps of real time; a slow frame runs a few steps to catch up,
// and a longer stall (a dragged window) is dropped rather than replayed.
constexpr int kMaxStepsPerFrame = 4;
constexpr std::int64_t kDefaultScreenshotFrames = 60;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

DesktopGame::DesktopGame() = default;

DesktopGame::~DesktopGame() {
  // The game goes before the context its renderer draws with, and the opener with the game.
  boot_.reset();
  renderer_.reset();
  window_.reset();
}

std::unique_ptr<DesktopGame> DesktopGame::open(const Options& options, std::string& reason) {
  if (!displayConfigured()) {
    reason = "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)";
    return nullptr;
  }
  std::unique_ptr<DesktopGame> game(new DesktopGame());
  game->options_ = &options;
  game->dt_ = options.dt;

  WindowOptions windowOptions;
  windowOptions.vsync = !options.screenshot;  // a picture need not wait for the screen
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.gles = options.gles;
  game->window_ = SdlWindow::open(windowOptions, reason);
  if (!game->window_) return nullptr;
  gl::GlRendererOptions rendererOptions;
  rendererOptions.dialect = game->window_->gles() ? gl::ShaderDialect::Es30 : gl::ShaderDialect::Core33;
  std::string error;
  game->renderer_ = gl::GlRenderer::create(&SdlWindow::procAddress, rendererOptions, error);
  if (!game->renderer_) {
    reason = "the renderer could not start: " + error;
    return nullptr;
  }
  Log::info("renderer: " + game->renderer_->description());

  const std::filesystem::path dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataDir();
  // A player's game differs run to run; a given --seed repeats one.
  const std::uint64_t seed =
      options.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  game->boot_ = std::make_unique<GameBoot>(options, dataDir, seed);
  // Real sound unless muted or only pictures are wanted (a screenshot, or drawing offscreen);
  // without a device the silent output stays.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver && std::string_view(driver) == "offscreen";
  Engine& engine = game->boot_->engine();
  if (!options.screenshot && !options.mute && !offscreen) {
    if (auto mixer = SdlMixerBackend::open()) Audio::of(engine).setBackend(std::move(mixer));
  }
  Platform::of(engine).setOpener(std::make_unique<DesktopUrlOpener>());
  installSdlClipboard(Platform::of(engine));
  engine.scenes().loadNow(game->boot_->startScene(options, true));
  engine.frame(options.dt);  // the set-up runs in the first frame's start steps

  game->scenery_ = citySceneryFor(loadCityLayout(Resources::of(engine)));
  game->renderer_->setScenery(game->scenery_);
  game->collector_ = std::make_unique<FrameCollector>(std::vector<std::string>{"Player", "Enemy"}, fighterLook,
                                                       fighterState);
  game->collector_->setVehicleTags("Car", "Wreck");
  game->camera_ = std::make_unique<CameraRig>();
  game->camera_->setStanding(fighterStanding);
  DesktopGame* self = game.get();
  game->camera_->setClearance(
      [self](const Vec3& from, const Vec3& to) { return cameraClearance(self->engine().world(), from, to); });
  game->input_ = std::make_unique<SdlInput>();
  for (const std::string& action : Input::keyActions()) {
    const std::string key = engine.prefs().getString(PrefKeys::Key(action), "");
    if (!key.empty() && !game->input_->setKey(action, key)) engine.log().warning("unknown key " + key + " for " + action);
  }
  return game;
}

Engine& DesktopGame::engine() { return boot_->engine(); }

namespace {

// The scene's camera object follows the view drawn, so the hero's motor walks the way the
// stick points on screen. Headless there is no view and it stays facing north.
void publishCamera(World& world, const CameraPose& pose) {
  GameObject* camera = world.findByName("PlayerCamera", true).get();
  if (!camera) return;
  const Vec3 look = pose.target - pose.eye;
  if (!(glm::length(look) > 1e-4f)) return;
  camera->transform().setPosition(pose.eye);
  camera->transform().setRotation(glm::quatLookAtLH(glm::normalize(look), Vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace

double DesktopGame::drawFrame(int steps, double realSeconds) {
  Engine& e = engine();
  for (int i = 0; i < steps; ++i) e.frame(dt_);
  // Each level's road look is baked into the scenery when the level shows it.
  if (std::string road = roadMaterialOf(e.world()); road != bakedRoad_) {
    scenery_ = citySceneryFor(loadCityLayout(Resources::of(e)), road);
    renderer_->setScenery(scenery_);
    bakedRoad_ = std::move(road);
  }
  const Vec2 screen = window_->drawableSize();
  float shake = 0.0f;
  for (const FightFeedback* f : e.world().findComponents<FightFeedback>()) shake = std::max(shake, f->shake());
  if (shake > 0.0f) camera_->shake(shake);
  const CameraPose pose = camera_->update(e.world(), scenery_, realSeconds);
  publishCamera(e.world(), pose);
  const auto start = Clock::now();
  FrameView view = collector_->collect(e.world(), screen, pose, RenderSettings::of(e).skybox);
  view.detail = DesktopPrefs::read(e.prefs()).quality == 1;
  view.sceneScale = sceneScaleFor(screen, view.detail);
  renderer_->draw(view);
  renderer_->finish();
  return secondsSince(start);
}

Pixels DesktopGame::readPixels() { return renderer_->readPixels(); }

void DesktopGame::swap() { window_->swap(); }

int DesktopGame::run(std::ostream& out) {
  const Options& options = *options_;
  const bool picture = options.screenshot.has_value();
  std::optional<std::int64_t> frameLimit = options.frames;
  if (picture && !frameLimit) frameLimit = kDefaultScreenshotFrames;
  if (frameLimit) frameLimit = std::max<std::int64_t>(*frameLimit, 1);
  if (options.warmup > 0.0) engine().runSeconds(options.warmup, dt_);

  std::int64_t drawn = 0;
  double accumulator = 0.0;
  double drawSeconds = 0.0;
  auto last = Clock::now();
  while (true) {
    const Vec2 screen = window_->drawableSize();
    const Vec2 windowSize = window_->windowSize();
    const PumpResult pumped = pumpEvents([&](const SDL_Event& e) {
      input_->handle(e, Input::of(engine()), UiInputTarget(engine().world()), windowSize, screen);
    });
    if (pumped.quit || Platform::of(engine()).quitRequested()) break;
    // A player who leaves the window finds the level waiting on its pause screen.
    if (pumped.focusLost && !picture) pauseLevelForFocusLoss(engine().world());
    const DesktopPrefs settings = DesktopPrefs::read(engine().prefs());
    if (!picture) window_->setFullscreen(settings.fullscreen);

    const double real = secondsSince(last);
    last = Clock::now();
    const auto frameStart = last;
    // A picture is the same every run: exactly one step per drawn frame.
    int steps = 1;
    if (!picture) {
      accumulator += std::min(real, 0.25);
      steps = static_cast<int>(accumulator / dt_);
      if (steps > kMaxStepsPerFrame) {
        steps = kMaxStepsPerFrame;
        accumulator = 0.0;
      } else {
        accumulator -= steps * dt_;
      }
    }
    drawSeconds += drawFrame(steps, picture ? dt_ : real);
    ++drawn;
    const bool lastFrame = frameLimit && drawn >= *frameLimit;
    if (picture && lastFrame && !writePng(*options.screenshot, readPixels())) return 1;
    swap();
    if (lastFrame) break;
    if (!picture) {
      // The frame cap: no more than the chosen frames per second, whatever vsync gives.
      const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / static_cast<double>(settings.frameCap)));
      std::this_thread::sleep_until(next);
    }
  }

  if (frameLimit && drawn > 0) {
    const Vec2 size = window_->drawableSize();
    out << "drew " << drawn << " frames at " << static_cast<int>(size.x) << "x" << static_cast<int>(size.y) << ", "
        << drawSeconds / static_cast<double>(drawn) * 1000.0 << " ms per frame to draw";
    if (picture) out << "; wrote " << *options.screenshot;
    out << "\n";
  }
  return 0;
}

DesktopResult runDesktop(const Options& options, std::ostream& out) {
  Log::setEchoLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
  DesktopResult result;
  auto game = DesktopGame::open(options, result.reason);
  if (!game) {
    result.noDisplay = true;
    return result;
  }
  result.exitCode = game->run(out);
  return result;
}

}  // namespace cb
