/*
 * Tests what a gameplay scene sets up as it starts: which hero appears and where, which enemies
 * are placed, and what the level counts. Small hand-made scenes drive the two directors,
 * GameplayHandler from records and LevelSpawner from JSON details, with parts or data left out to
 * see where the set-up stops. Similar checks are then put to the shipped scene and its 40 records.
 * Since the set-up runs as the scene starts, the level number, the chosen hero and the detail
 * files have to be in place before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "game/combat/health_controller.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/instructions.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_spawner.h"
#include "game/scenes/gameplay_scene.h"
#include "tests/game/game_fixture.h"
#include "game/saved_state/game_state.h"
#include "tests/scratch_dir.h"

namespace cb::test {
namespace {

// A hand-made scene: three heroes, one enemy template, and records built per test.
class HandMadeSetUp : public GameTest {
 protected:
  // Registers the scene under one name, loads it and runs a frame so the start steps take place.
  // The lambda reads leaveOut while the scene is being built, so a test sets it, Level_No and the
  // chosen hero before the call. Calling it again within a test builds the scene anew, as the
  // tables of cases below do. With withSpawner the director is a LevelSpawner and records is not
  // called.
  void build(std::vector<Level> (*records)(World&, ObjectRef enemy), bool withSpawner = false) {
    engine.scenes().registerScene("SetUp", [this, records, withSpawner](World& w) {
      std::vector<ObjectRef> heroes;
      for (int i = 0; i < 3; ++i) {
        GameObject& h = w.createObject("Hero" + std::to_string(i));
        h.transform().setPosition({100.0f + static_cast<float>(i), 0, 0});
        h.setActive(false);
        heroes.push_back(h.ref());
      }
      // The template carries the Enemy tag itself, yet the counts below expect placed copies
      // alone: a template is not found as an object of the scene.
      GameObject& enemy = w.createTemplate("Thug");
      enemy.setTag("Enemy");
      enemy.addComponent<HealthController>().power = 80.0f;
      // Timer, Transform1, Canvas, Camera and the countdown start switched off, so finding one on
      // shows that the start step reached it. Finish starts on, so there it is the hiding that
      // shows.
      GameObject& timer = w.createObject("Timer");
      timer.setActive(false);
      GameObject& finish = w.createObject("Finish");
      GameObject& transform1 = w.createObject("Transform1");
      transform1.setActive(false);
      GameObject& canvas = w.createObject("Canvas");
      canvas.setActive(false);
      GameObject& camera = w.createObject("Camera");
      camera.setActive(false);
      GameObject& clock = w.createObject("Clock");
      clock.addComponent<GameTimer>().setEnabled(false);
      GameObject& story = w.createObject("Story");
      auto& ins = story.addComponent<instructions>();
      GameObject& director = w.createObject("Director");
      if (withSpawner) {
        auto& s = director.addComponent<LevelSpawner>();
        s.Player = heroes;
        s.Enemy = enemy.ref();
        s.finish = finish.ref();
        s.ins = &ins;
      } else {
        auto& g = director.addComponent<GameplayHandler>();
        g.Player = heroes;
        g.GameLevel = records(w, enemy.ref());
        g.Timer = timer.ref();
        g.finish = finish.ref();
        g.Transform1 = transform1.ref();
        g.VUICanvas = canvas.ref();
        g.PlayerCamera = camera.ref();
        g.GameTimer = clock.ref();
        // Runs last, after the wiring, so that it can clear a single reference. The object itself
        // stays in the scene, and lookups by name go on working.
        if (leaveOut) leaveOut(g);
      }
    });
    engine.scenes().loadNow("SetUp");
    frames(1);
  }
  static ObjectRef point(World& w, Vec3 p, float yaw) {
    GameObject& m = w.createObject("point");
    m.transform().setPosition(p);
    m.transform().setRotation(quatFromEulerDegrees({0, yaw, 0}));
    return m.ref();
  }
  std::vector<GameObject*> enemies() {
    std::vector<GameObject*> out;
    for (ObjectRef r : world().findAllWithTag("Enemy")) out.push_back(r.get());
    return out;
  }
  bool timerShown() { return find("Timer")->activeSelf(); }
  bool shown(const char* path) { return find(path)->activeSelf(); }
  // Takes a part away from the director before the scene starts.
  void (*leaveOut)(GameplayHandler&) = nullptr;
};

// Gives three levels. The first has spawn points at x = 0, 10 and 20, turned by 0, 30 and 60
// degrees; the second has a start but no spawn points; the third has three points and two enemies,
// so point 2 is left without one. Level numbers count from 1, so Level_No = 3 picks the third.
std::vector<Level> threeSpawns(World& w, ObjectRef enemy) {
  Level l;
  l.Timer = 60;
  l.PlayerPos = [&] {
    GameObject& m = w.createObject("start");
    m.transform().setPosition({1, 0, 2});
    return m.ref();
  }();
  for (int i = 0; i < 3; ++i) {
    GameObject& m = w.createObject("spawn" + std::to_string(i));
    m.transform().setPosition({10.0f * static_cast<float>(i), 0, 5});
    m.transform().setRotation(quatFromEulerDegrees({0, 30.0f * static_cast<float>(i), 0}));
    l.EnemyPos.push_back(m.ref());
    l.Enemy.push_back(enemy);
  }
  Level empty;
  empty.PlayerPos = l.PlayerPos;
  Level shortList = l;
  shortList.Enemy.pop_back();
  return {l, empty, shortList};
}

TEST_F(HandMadeSetUp, EachSpawnPointGetsOneEnemyAtItsPlaceAndFacing) {
  gameState(engine).Level_No = 1;
  build(threeSpawns);
  auto list = enemies();
  ASSERT_EQ(list.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const Vec3 p = list[static_cast<std::size_t>(i)]->transform().position();
    EXPECT_NEAR(p.x, 10.0f * static_cast<float>(i), 1e-4f);
    const Vec3 e = eulerDegreesFromQuat(list[static_cast<std::size_t>(i)]->transform().rotation());
    EXPECT_NEAR(e.y, 30.0f * static_cast<float>(i), 1e-3f);
  }
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 3);
  EXPECT_FALSE(gameState(engine).constants.levelComplete);
  EXPECT_TRUE(timerShown());
  EXPECT_EQ(find("Hero0")->transform().position(), Vec3(1, 0, 2));
  EXPECT_TRUE(find("Hero0")->activeSelf());
}

// A level without spawn points is no error: the start step runs through to its last part, the
// Timer.
TEST_F(HandMadeSetUp, NoSpawnPointsMeansNoEnemiesAndATotalOfZero) {
  gameState(engine).Level_No = 2;
  build(threeSpawns);
  EXPECT_TRUE(enemies().empty());
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 0);
  EXPECT_TRUE(timerShown());
}

// Spawn points count from 0 in the log, so point 2 is the third. The two enemies before it stay,
// and the total is the number of points, not of enemies placed.
TEST_F(HandMadeSetUp, ShortEnemyListStopsAtTheFirstPointWithoutAnEnemy) {
  gameState(engine).Level_No = 3;
  build(threeSpawns);
  EXPECT_EQ(enemies().size(), 2u);
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 3);  // set with each placed enemy
  EXPECT_FALSE(timerShown());             // the start step ended there
  EXPECT_EQ(engine.log().countContaining("spawn point 2 has no enemy"), 1u);
}

// The stored choice counts from 0, so 2 is Hero2. The others are neither shown nor moved: Hero1 is
// still at x = 101.
TEST_F(HandMadeSetUp, ChosenHeroIsShownAndTheOthersAreLeftAlone) {
  gameState(engine).Level_No = 1;
  engine.prefs().setInt(PrefKeys::SelectedPlayer, 2);
  build(threeSpawns);
  EXPECT_TRUE(find("Hero2") != nullptr && world().findByPath("Hero2")->activeSelf());
  EXPECT_FALSE(world().findByPath("Hero0")->activeSelf());
  EXPECT_EQ(world().findByPath("Hero1")->transform().position(), Vec3(101, 0, 0));
}

// With three levels and three heroes the valid numbers are 1 to 3 and 0 to 2, and the cases fall
// outside on both sides. Each looks for a message of its own, so it does no harm if the log still
// holds those of earlier cases.
TEST_F(HandMadeSetUp, OutOfRangeLevelOrHeroEndsTheSetUpBeforeTheHeroShows) {
  struct Case {
    int level;
    int hero;
    const char* logged;
  };
  const Case cases[] = {
      {0, 0, "level number 0"}, {4, 0, "level number 4"}, {-3, 0, "level number -3"},
      {1, 3, "\"SelectedPlayer\" 3"}, {1, -1, "\"SelectedPlayer\" -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    gameState(engine).Level_No = c.level;
    engine.prefs().setInt(PrefKeys::SelectedPlayer, c.hero);
    build(threeSpawns);
    EXPECT_TRUE(enemies().empty());
    EXPECT_FALSE(timerShown());
    for (const char* h : {"Hero0", "Hero1", "Hero2"}) EXPECT_FALSE(world().findByPath(h)->activeSelf());
    // The countdown, switched on first, looks the record up too and says so as well.
    EXPECT_GE(engine.log().countContaining(c.logged), 1u);
  }
}

// A part the start step needs ends it at that step; what ran before stays done.
TEST_F(HandMadeSetUp, MissingPartEndsTheStartStepWhereItIsNeeded) {
  // The flags follow the order in which the start step goes through the parts: countdown,
  // Transform1, clearing the count, hero, canvas, enemies, timer. Each row is therefore true up to
  // the part taken away and false from there on. The camera has no flag of its own; without it the
  // canvas is shown but no enemy is placed.
  struct Case {
    const char* part;
    void (*leaveOut)(GameplayHandler&);
    bool countdownOn, transform1Shown, statesCleared, heroShown, canvasShown, enemiesPlaced, timerShown;
  };
  const Case cases[] = {
      {"countdown (GameTimer)", [](GameplayHandler& g) { g.GameTimer = {}; }, false, false, false, false, false, false, false},
      {"Transform1", [](GameplayHandler& g) { g.Transform1 = {}; }, true, false, false, false, false, false, false},
      {"finish", [](GameplayHandler& g) { g.finish = {}; }, true, true, false, false, false, false, false},
      {"VUICanvas", [](GameplayHandler& g) { g.VUICanvas = {}; }, true, true, true, true, false, false, false},
      {"PlayerCamera", [](GameplayHandler& g) { g.PlayerCamera = {}; }, true, true, true, true, true, false, false},
      {"Timer", [](GameplayHandler& g) { g.Timer = {}; }, true, true, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const std::string missing = std::string("the scene has no ") + c.part;
    const std::size_t before = engine.log().countContaining(missing);
    // Both values differ from what a start step writes, so finding one unchanged shows that the
    // step stopped before reaching it.
    gameState(engine).constants.levelComplete = true;
    gameState(engine).constants.totalEnemies = 99;
    gameState(engine).Level_No = 1;
    leaveOut = c.leaveOut;
    build(threeSpawns);
    EXPECT_EQ(engine.log().countContaining(missing) - before, 1u);
    GameTimer* clock = find("Clock")->getComponent<GameTimer>();
    EXPECT_EQ(clock->enabled(), c.countdownOn);
    EXPECT_EQ(shown("Transform1"), c.transform1Shown);
    EXPECT_EQ(!gameState(engine).constants.levelComplete, c.transform1Shown);  // cleared right after Transform1
    // 3 once the enemies are placed, 0 when the count was cleared but no enemy followed, and 99
    // when the step ended before clearing, as it does without finish.
    EXPECT_EQ(gameState(engine).constants.totalEnemies, c.enemiesPlaced ? 3 : (c.statesCleared ? 0 : 99));
    EXPECT_EQ(shown("Hero0"), c.heroShown);
    EXPECT_EQ(shown("Canvas"), c.canvasShown);
    EXPECT_EQ(enemies().size(), c.enemiesPlaced ? 3u : 0u);
    EXPECT_EQ(timerShown(), c.timerShown);
    frames(3);  // and the scene goes on running
  }
}

// Resources for the spawner live in a folder of the test's own.
class SpawnerSetUp : public HandMadeSetUp {
 protected:
  SpawnerSetUp() {
    dir = makeScratchDir("citybrawl-spawner-");
    std::filesystem::create_directories(dir / "LevelDetails");
    Resources::of(engine).setRoot(dir);
  }
  ~SpawnerSetUp() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the file is written out
  // before build() loads the scene. Level 1 becomes LevelDetails/Level1.json. The folder must
  // exist already, as an ofstream does not create directories.
  void write(int level, const std::string& json) {
    std::ofstream(dir / "LevelDetails" / ("Level" + std::to_string(level) + ".json")) << json;
  }
  static std::vector<Level> none(World&, ObjectRef) { return {}; }
  std::filesystem::path dir;
};

// marker() swaps %H% for the health; until then the text is not valid JSON.
constexpr const char* kMarker = R"({"position":[3,0,4],"rotation":[0,90,0],"health":%H%,"reward":5})";

std::string marker(const char* health) {
  std::string m = kMarker;
  m.replace(m.find("%H%"), 3, health);
  return m;
}

// The total of 3 is one gangster and two enemies; the entry under Svillan is left out. Only the
// two enemies are found under the Enemy tag, with 150 and 300 from the file in place of the
// template's 80. Finish was on in the scene, so a null finish has to switch it off.
TEST_F(SpawnerSetUp, SpawnsEnemyMarkersCountsTheCountedKindsAndNotVillains) {
  write(1, R"({"player":{"position":[7,0,8],"rotation":[0,0,0]},
    "gangsters":[{"position":[1,0,1],"rotation":[0,0,0],"health":50}],
    "enemies":[)" + marker("150") + "," + marker("300") + R"(],
    "monster":[],"aliens":[],"hero":[],"fighter":[],
    "Svillan":[)" + marker("999") + R"(],
    "timer":60,"reward":10,"finish":null,"cameraPositions":[],"isEscapelevel":false,
    "mainString":["line one","line two"]})");
  gameState(engine).Level_No = 1;
  build(none, true);
  auto list = enemies();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->getComponent<HealthController>()->power, 150.0f);
  EXPECT_EQ(list[1]->getComponent<HealthController>()->power, 300.0f);
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 3);
  EXPECT_EQ(find("Hero0")->transform().position(), Vec3(7, 0, 8));
  EXPECT_FALSE(find("Finish")->activeSelf());
  EXPECT_EQ(world().findComponent<instructions>()->mainString, (std::vector<std::string>{"line one", "line two"}));
}

TEST_F(SpawnerSetUp, FinishIsPlacedAndShownWhenTheDetailsHaveOne) {
  write(1, R"({"player":{"position":[0,0,0],"rotation":[0,0,0]},"gangsters":[],"enemies":[],"monster":[],
    "aliens":[],"hero":[],"fighter":[],"Svillan":[],"timer":0,"reward":0,
    "finish":{"position":[20,0,30],"rotation":[0,0,0]},"cameraPositions":[],"isEscapelevel":false,"mainString":[]})");
  gameState(engine).Level_No = 1;
  build(none, true);
  EXPECT_TRUE(find("Finish")->activeSelf());
  EXPECT_EQ(find("Finish")->transform().position(), Vec3(20, 0, 30));
}

TEST_F(SpawnerSetUp, MissingDetailsShowTheHeroWhereTheSceneHasItAndCountNothing) {
  gameState(engine).Level_No = 5;  // no file for it
  build(none, true);
  EXPECT_TRUE(find("Hero0")->activeSelf());
  EXPECT_EQ(find("Hero0")->transform().position(), Vec3(100, 0, 0));
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 0);
  EXPECT_TRUE(world().findComponent<instructions>()->mainString.empty());
}

// The details have no gangsters key. The hero is placed before that matters, so he stands at (7,
// 0, 8), but the enemy marker and the main string are not used.
TEST_F(SpawnerSetUp, MissingCountedListStopsAfterPlacingTheHero) {
  write(1, R"({"player":{"position":[7,0,8],"rotation":[0,0,0]},"enemies":[)" + marker("150") +
               R"(],"monster":[],"aliens":[],"hero":[],"fighter":[],"Svillan":[],"mainString":["x"]})");
  gameState(engine).Level_No = 1;
  build(none, true);
  EXPECT_EQ(find("Hero0")->transform().position(), Vec3(7, 0, 8));
  EXPECT_TRUE(enemies().empty());
  EXPECT_EQ(gameState(engine).constants.totalEnemies, 0);
  EXPECT_TRUE(world().findComponent<instructions>()->mainString.empty());
}

// The shipped scene and content, level by level.
class ShippedLevels : public GameTest {};

// The levels are played one after another in the same engine, so an enemy left over from the level
// before would raise the count. The records count from 0, hence level - 1.
TEST_F(ShippedLevels, EveryLevelSpawnsExactlyItsRecordsEnemiesOnce) {
  const auto records = loadLevelRecords(Resources::of(engine));
  ASSERT_EQ(records.size(), 40u);
  for (int level = 1; level <= 40; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    playLevel(level);
    const auto& r = records[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(gameState(engine).constants.totalEnemies, static_cast<int>(r.enemyPos.size()));
    EXPECT_EQ(world().findAllWithTag("Enemy").size(), r.enemyPos.size());
    auto* director = gameState(engine).gameplayHandler.get();
    ASSERT_NE(director, nullptr);
    GameObject* hero = director->chosenHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_NEAR(glm::distance(hero->transform().position(), r.playerPos.position), 0.0f, 1e-3f);
    EXPECT_TRUE(find("VUICanvas")->activeSelf());
    EXPECT_TRUE(find("VUICanvas/Timer")->activeSelf());
    EXPECT_TRUE(find("PlayerCamera")->activeSelf());
  }
}

TEST_F(ShippedLevels, EveryFighterStartsOnTheStreetsTheChasersWalk) {
  playLevel(1);
  NavigationWorld* nav = (&NavigationWorld::of(engine));
  ASSERT_NE(nav, nullptr);
  ASSERT_TRUE(nav->mesh());
  const auto mesh = nav->mesh();
  const CityLayout city = loadCityLayout(Resources::of(engine));
  ASSERT_FALSE(city.blocks().empty());
  const BlockFootprint block = city.blocks().front();
  const Vec2 middle = (block.min + block.max) * 0.5f;
  // The middle of a block must be off the mesh, or the checks that follow would also pass on a
  // mesh that accepts every point. A block from (10, 20) to (30, 60) has its middle at (20, 40),
  // and the second number becomes z.
  EXPECT_FALSE(mesh->isOnMesh(Vec3(middle.x, city.groundHeight(), middle.y)));
  for (const auto& r : loadLevelRecords(Resources::of(engine))) {
    SCOPED_TRACE("level " + std::to_string(r.levelNo));
    EXPECT_TRUE(mesh->isOnMesh(r.playerPos.position));
    for (const auto& p : r.enemyPos) EXPECT_TRUE(mesh->isOnMesh(p.position));
  }
}

TEST_F(ShippedLevels, ReloadingTheSceneReplacesTheLevelInsteadOfAddingToIt) {
  playLevel(5);
  const auto first = world().findAllWithTag("Enemy").size();
  playLevel(5);
  EXPECT_EQ(world().findAllWithTag("Enemy").size(), first);
  EXPECT_EQ(world().findComponents<GameplayHandler>().size(), 1u);
}

// The hero starts inside the team under Heroes. Marked to survive, he must come through as a root
// object of his own; if the team came along there would be two roots of that name. The new level
// brings its full team, so the heroes add up to kHeroCount + 1.
TEST_F(ShippedLevels, AHeroMarkedToSurviveARestartSurvivesAloneWithoutItsTeam) {
  playLevel(1);
  auto* director = gameState(engine).gameplayHandler.get();
  ASSERT_NE(director, nullptr);
  GameObject* hero = director->chosenHero();
  ASSERT_NE(hero, nullptr);
  const std::string name = hero->name();
  const Vec3 place = hero->transform().position();
  world().dontDestroyOnLoad(hero->ref());
  playLevel(1);
  int teams = 0;
  int survivors = 0;
  int heroes = 0;
  for (ObjectRef root : world().rootObjects()) {
    if (root->name() == "Heroes") {
      ++teams;
      heroes += static_cast<int>(root->transform().children().size());
    }
    if (root->name() == name) {
      ++survivors;
      ++heroes;
      EXPECT_NEAR(glm::distance(root->transform().position(), place), 0.0f, 1e-3f);
    }
  }
  EXPECT_EQ(teams, 1);
  EXPECT_EQ(survivors, 1);
  EXPECT_EQ(heroes, kHeroCount + 1);
}

}  // namespace
}  // namespace cb::test
