// The CPU half of drawing the fighters: the meshes of a busy street fight's fighters and
// cars and their shadows on the city's ground, built anew each frame before the upload.
#include <benchmark/benchmark.h>

#include "app/city_scenery.h"
#include "app/fighter_looks.h"
#include "engine/render/internal/blob_shadows.h"
#include "engine/render/internal/mesh_builder.h"
#include "engine/render/sky_palette.h"
#include "engine/resources/resources.h"
#include "game/gameplay/level_data.h"

namespace {

// Nine fighters round the hero, all moving, and six cars in the street beside them.
cb::FrameView busyFight() {
  cb::FrameView frame;
  const cb::PoseClip clips[] = {cb::PoseClip::JabLeft, cb::PoseClip::KickRight, cb::PoseClip::Flinch,
                                cb::PoseClip::Guard, cb::PoseClip::Stand};
  for (int i = 0; i < 9; ++i) {
    cb::FigureDraw f;
    const float a = 6.2831853f * static_cast<float>(i) / 9.0f;
    f.position = cb::Vec3(std::sin(a), 0.0f, std::cos(a)) * (i == 0 ? 0.0f : 1.6f);
    f.yawRadians = a + 3.14159265f;
    f.look = i == 0 ? cb::heroLook(0) : cb::enemyLook(static_cast<cb::EnemyKind>(i % cb::kEnemyKindCount));
    f.look.marked = i == 0;
    f.pose = cb::samplePose(clips[i % 5], 0.4f, 1.0f, 0.5f);
    frame.figures.push_back(f);
  }
  for (int i = 0; i < 6; ++i) {
    cb::VehicleDraw v;
    v.position = cb::Vec3(-6.0f, 0.0f, -12.0f + 5.0f * static_cast<float>(i));
    v.wrecked = i == 5;
    frame.vehicles.push_back(v);
  }
  return frame;
}

void BM_FightMeshesAndShadows(benchmark::State& state) {
  const cb::GroundMap ground(cb::citySceneryFor(cb::loadCityLayout(cb::Resources())));
  const cb::FrameView frame = busyFight();
  const cb::Vec3 light = cb::skyPalette("sky_night").lightDirection;
  cb::IndexedMesh mesh;
  std::vector<cb::MeshVertex> shadows;
  for (auto _ : state) {
    mesh.clear();
    shadows.clear();
    for (const cb::VehicleDraw& v : frame.vehicles) cb::appendVehicle(mesh, v);
    // Seen as the follow camera sees a fight, from a few metres behind and above.
    for (const cb::FigureDraw& f : frame.figures) {
      cb::appendFigure(mesh, f, cb::figureDetailAt(glm::length(f.position - cb::Vec3(0.0f, 4.0f, -6.5f)), f.look.height));
    }
    cb::appendBlobShadows(shadows, frame, ground, light);
    benchmark::DoNotOptimize(mesh.indices.data());
    benchmark::DoNotOptimize(shadows.data());
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
  state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
}
BENCHMARK(BM_FightMeshesAndShadows)->Unit(benchmark::kMicrosecond);

}  // namespace
