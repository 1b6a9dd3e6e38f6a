// A fighter's look, the road's and the sky by level and mode, set once at the start.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/front_end/level_system.h"
#include "game/presentation/runtime_mat.h"
#include "game/presentation/runtime_road_mat.h"
#include "game/presentation/sky_box_runtime.h"
#include "game/saved_state/constants.h"
#include "tests/engine/core/test_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

// Starts one component on a fresh object and reads back the material or sky name it left, so the
// rule from level or mode to look is checked by its result. The level or mode goes into the game
// state before the object is made, and a single frame then lets the component start and choose.
// Each case makes another object in the same world, so one test can try many levels. Finding "own"
// or "scene_sky" again means the component left the value alone.
class LooksByLevel : public EngineTest {
 protected:
  // A fresh object started at the level: what the component gave its mesh.
  std::string fighterLookAt(int levelNo, std::size_t looks = 6) {
    gameState(engine).Level_No = levelNo;
    GameObject& o = world().createObject("Fighter");
    o.addComponent<SkinnedMeshRenderer>().material = "own";
    auto& mat = o.addComponent<RuntimeMat>();
    for (std::size_t i = 0; i < looks; ++i) mat.NewMaterial.push_back("look" + std::to_string(i));
    frames(1);
    return o.getComponent<SkinnedMeshRenderer>()->material;
  }
  std::string roadAt(int levelNo) {
    gameState(engine).Level_No = levelNo;
    GameObject& o = world().createObject("Roads");
    o.addComponent<MeshRenderer>().material = "own";
    auto& r = o.addComponent<RuntimeRoadMat>();
    r.Road1 = "road1";
    r.Road2 = "road2";
    r.Road3 = "road3";
    r.Road4 = "road4";
    frames(1);
    return o.getComponent<MeshRenderer>()->material;
  }
};

TEST_F(LooksByLevel, EveryLevelWearsItsLookAndLevelsOutsideTheLadderKeepTheirOwn) {
  // The row number is the index of the look. Rows with fewer than eight levels are filled up with
  // zeros by the language, and the loop skips those.
  const int table[6][8] = {{1, 13, 14, 27, 28, 39, 40},     {2, 15, 16, 25, 26, 29, 30},
                           {3, 4, 17, 18, 31, 32},          {5, 6, 11, 12, 19, 20, 33, 34},
                           {7, 8, 21, 22, 35, 36},          {9, 10, 23, 24, 37, 38}};
  int covered = 0;
  for (int k = 0; k < 6; ++k) {
    for (int level : table[k]) {
      if (level == 0) continue;
      ++covered;
      EXPECT_EQ(RuntimeMat::lookFor(level), static_cast<std::size_t>(k)) << "level " << level;
    }
  }
  // A level listed in two rows would fail one of its checks above, since lookFor gives it a single
  // row.
  EXPECT_EQ(covered, 40) << "each of the 40 levels in exactly one row";
  EXPECT_EQ(fighterLookAt(1), "look0");
  EXPECT_EQ(fighterLookAt(40), "look0");
  EXPECT_EQ(fighterLookAt(11), "look3");
  EXPECT_EQ(fighterLookAt(0), "own");
  EXPECT_EQ(fighterLookAt(41), "own");
  // Level 9 is in the last row, so it asks for index 5, while a list of five looks ends at index
  // 4.
  EXPECT_EQ(fighterLookAt(9, 5), "own") << "a list too short for the level's look";
}

TEST_F(LooksByLevel, TheRoadFollowsTheLevelsMode) {
  struct Case {
    int level;
    const char* road;
  };
  for (const Case c : {Case{1, "road1"}, Case{10, "road1"}, Case{11, "road2"}, Case{30, "road3"},
                       Case{31, "road4"}, Case{40, "road4"}, Case{0, "own"}, Case{41, "own"}}) {
    EXPECT_EQ(roadAt(c.level), c.road) << "level " << c.level;
  }
}

TEST_F(LooksByLevel, TheSkyFollowsTheChosenModeAndAnyOtherValueKeepsTheScenesSky) {
  for (int mission : {0, 1, 2, 3, 4, 5, -1}) {
    // Set again for every mode, because the settings belong to the engine and outlive the object:
    // mode 5 would otherwise still find the "m4" of the round before.
    RenderSettings::of(engine).skybox = "scene_sky";
    gameState(engine).constants.selectedMission = mission;
    GameObject& o = world().createObject("Sky");
    auto& sky = o.addComponent<skyBoxRuntime>();
    sky.SkyBox1 = "m1";
    sky.SkyBox2 = "m2";
    sky.SkyBox3 = "m3";
    sky.SkyBox4 = "m4";
    frames(1);
    const std::string expected = mission >= 1 && mission <= 4 ? "m" + std::to_string(mission) : "scene_sky";
    EXPECT_EQ(RenderSettings::of(engine).skybox, expected) << "mode " << mission;
  }
}

}  // namespace
}  // namespace cb::test
