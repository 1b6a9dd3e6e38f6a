/*
 * Checks how the level and city loaders turn JSON into records, and what they keep, drop or refuse
 * when the JSON is damaged. A damage test writes a file into the fixture's temporary folder,
 * points Resources there with useFixture, calls a loader, then checks both the result and the
 * lines the LogBook caught. Tests on the shipped data skip useFixture and leave Resources at the
 * root it starts with. A failed load shows as a cleared valid flag, an empty list or an empty
 * optional plus a log line, so counting lines also proves that nothing else was reported.
 */
#include "game/gameplay/level_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "tests/engine/resources/temp_folder.h"

namespace cb {
namespace {

// GoogleTest builds a new fixture object for each test, so files written and lines caught by one
// test don't reach the next. folder_ is declared before resources_ and is therefore destroyed
// after it.
class LevelDataTest : public ::testing::Test {
 protected:
  // Once the root is moved, only files the test wrote can be found.
  // DetailsThatCannotBeUsedGiveNothing relies on this to get "file not found" for level 6.
  void useFixture() { resources_.setRoot(folder_.path()); }
  // True for one match or for many. Where a repeat would be a failure, tests compare
  // countContaining or the number of lines instead.
  bool logged(const std::string& text) const { return book.countContaining(text) > 0; }

  test::TempFolder folder_;
  Resources resources_;
  LogBook book;
};

constexpr const char* kPoint = R"({"position": [0, 0, 0], "rotation": [0, 0, 0]})";

// Builds one complete record with a single enemy at the origin. The timer is pasted in as raw
// JSON, so 120 becomes a number, while a value that brings its own quotes becomes a string; that
// is how a test plants a wrong type. The kind is quoted here and must come without quotes. The
// result is a bare object, so the caller adds the list's brackets.
std::string record(const std::string& timer, const std::string& kind) {
  return std::string(R"({"Timer": )") + timer + R"(, "PlayerPos": )" + kPoint + R"(, "EnemyPos": [)" + kPoint +
         R"(], "Enemy": [")" + kind + R"("], "SafePlace": null, "CheckPointPos1": null, "CheckPointPos2": null,
         "CheckPointPos3": null, "IsDialogeActive": false, "PlayerParticpate": false, "OtherParticpent": false,
         "ButcherParticpent": false, "PlayerDialoge": [], "otherDialoge": [], "ButcherDialoge": []})";
}

TEST_F(LevelDataTest, ShippedDataLoadsCleanly) {
  const auto records = loadLevelRecords(resources_);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kLevelCount));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_TRUE(records[i].valid) << i;
    // Levels count from 1 and the list from 0, so records[0] must carry levelNo 1.
    EXPECT_EQ(records[i].levelNo, static_cast<int>(i) + 1);
  }
  // Index 20 is level 21, whose details are checked below as an escape level; index 0 is level 1,
  // which has no safe place.
  EXPECT_TRUE(records[20].safePlace.has_value());
  EXPECT_FALSE(records[0].safePlace.has_value());

  const auto details = loadLevelDetails(resources_, 21);
  ASSERT_TRUE(details.has_value());
  EXPECT_TRUE(details->isEscapelevel);
  EXPECT_FALSE(details->mainString.empty());
  ASSERT_TRUE(details->enemies.has_value());
  EXPECT_EQ(details->countedMarkers(), 0u);

  EXPECT_TRUE(loadCityLayout(resources_).valid);
  EXPECT_TRUE(book.lines().empty());
}

// The middle record has two faults, a string for its timer and an unknown enemy kind. Dropping it
// would move the third record to index 1 and turn level 3 into level 2, so it must stay as an
// entry that keeps its number but holds no enemies.
TEST_F(LevelDataTest, AMalformedRecordBecomesAPlaceholderSoNumberingHolds) {
  folder_.write("levels.json", "[" + record("120", "Gangster") + ", " + record("\"soon\"", "Ninja") + ", " +
                                   record("90", "Boss") + "]");
  useFixture();

  const auto records = loadLevelRecords(resources_);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].valid);
  EXPECT_FALSE(records[1].valid);
  EXPECT_EQ(records[1].levelNo, 2);
  EXPECT_TRUE(records[1].enemyPos.empty());
  EXPECT_TRUE(records[2].valid);
  EXPECT_EQ(records[2].levelNo, 3);
  EXPECT_EQ(records[2].enemy, std::vector<EnemyKind>{EnemyKind::Boss});

  // Each fault once, with its index and field, then the decision.
  EXPECT_EQ(book.countContaining("levels.json: [1].Timer: expected an integer"), 1u);
  EXPECT_EQ(book.countContaining("levels.json: [1].Enemy[0]: unknown enemy kind 'Ninja'"), 1u);
  EXPECT_EQ(book.countContaining("level 2 (levels.json [1]) is malformed; it is kept as an empty placeholder"), 1u);
  // Two faults and one decision make three lines; the good records on either side must add none.
  EXPECT_EQ(book.lines().size(), 3u);
}

TEST_F(LevelDataTest, RecordFaultsThatWouldBreakSpawningAreCaught) {
  // Two enemy kinds for one position: the spawner would read past the positions.
  std::string twoKinds = record("60", "Gangster");
  // The 12 characters replaced are the whole one-name list, brackets and quotes included. EnemyPos
  // keeps its single point, which gives the 2 against 1 in the message.
  twoKinds.replace(twoKinds.find(R"(["Gangster"])"), 12, R"(["Gangster", "Brute"])");
  // -5 is a proper integer, so it gets past the type check and only the range check can refuse it.
  std::string negative = record("-5", "Fighter");
  folder_.write("levels.json", "[" + twoKinds + ", " + negative + "]");
  useFixture();

  const auto records = loadLevelRecords(resources_);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[0].valid);
  EXPECT_FALSE(records[1].valid);
  EXPECT_TRUE(logged("levels.json: [0].Enemy: names 2 enemies but EnemyPos has 1 points"));
  EXPECT_TRUE(logged("levels.json: [1].Timer: must not be negative"));
}

// A root that is not a list holds no positions to number, so the result is empty instead of a row
// of placeholders.
TEST_F(LevelDataTest, LevelsFileThatIsNotAListGivesNoRecords) {
  folder_.write("levels.json", R"({"Timer": 5})");
  useFixture();
  EXPECT_TRUE(loadLevelRecords(resources_).empty());
  EXPECT_TRUE(logged("levels.json: (root): expected an array of level records"));
}

// An absent array gives an empty optional, [] gives an optional holding an empty list, and a
// filled array gives its good markers. Only the text in health may be logged: the absent aliens,
// the null finish and the gangster without a reward are all accepted silently.
TEST_F(LevelDataTest, DetailsKeepMissingArraysApartFromEmptyOnes) {
  folder_.write("LevelDetails/Level3.json", R"({
    "player": {"position": [1, 0, 2], "rotation": [0, 45, 0]},
    "gangsters": [{"position": [3, 0, 0], "rotation": [0, 0, 0], "health": 50}],
    "enemies": [{"position": [4, 0, 0], "rotation": [0, 0, 0], "health": 80, "reward": 15},
                {"position": [5, 0, 0], "rotation": [0, 0, 0], "health": "strong", "reward": 15}],
    "monster": [], "hero": [], "fighter": [], "Svillan": [],
    "timer": 150, "reward": 300, "finish": null, "cameraPositions": [],
    "isEscapelevel": false, "mainString": []
  })");
  useFixture();

  const auto d = loadLevelDetails(resources_, 3);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->levelNo, 3);
  EXPECT_EQ(d->player.rotationDegrees, Vec3(0.0f, 45.0f, 0.0f));
  EXPECT_FALSE(d->aliens.has_value());  // missing, without a word
  ASSERT_TRUE(d->monster.has_value());
  EXPECT_TRUE(d->monster->empty());
  ASSERT_TRUE(d->gangsters.has_value());
  ASSERT_EQ(d->gangsters->size(), 1u);
  EXPECT_EQ((*d->gangsters)[0].health, 50.0f);
  EXPECT_EQ((*d->gangsters)[0].reward, 0);
  // The broken marker is left out, so the count matches what can spawn.
  ASSERT_TRUE(d->enemies.has_value());
  ASSERT_EQ(d->enemies->size(), 1u);
  EXPECT_EQ((*d->enemies)[0].reward, 15);
  // One gangster and the one good enemy make 2; counting the broken enemy would give 3.
  EXPECT_EQ(d->countedMarkers(), 2u);
  EXPECT_FALSE(d->finish.has_value());
  EXPECT_EQ(d->timer, 150.0f);

  ASSERT_EQ(book.lines().size(), 1u);
  EXPECT_TRUE(logged("LevelDetails/Level3.json: enemies[1].health: expected a number, found a string"));
}

// A fault in one field must not cost the others: reward stays 300 beside a timer that falls back
// to 0. A null array is not treated like an absent one, because it is logged, although the
// optional ends up empty in both cases.
TEST_F(LevelDataTest, DetailsKeepGoodFieldsWhenOthersAreBroken) {
  folder_.write("LevelDetails/Level4.json", R"({
    "player": {"position": [1, 0, 2], "rotation": [0, 0, 0]}, "enemies": null,
    "timer": "long", "reward": 300, "cameraPositions": [], "isEscapelevel": false, "mainString": []
  })");
  useFixture();

  const auto d = loadLevelDetails(resources_, 4);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->reward, 300);
  EXPECT_EQ(d->timer, 0.0f);
  EXPECT_FALSE(d->enemies.has_value());
  EXPECT_TRUE(logged("LevelDetails/Level4.json: timer: expected a number, found a string"));
  EXPECT_TRUE(logged("LevelDetails/Level4.json: enemies: expected an array of markers, found null"));
}

// A root of the wrong kind, a file that does not exist and a level number below the first each
// give an empty optional and exactly one line, hence three in total.
TEST_F(LevelDataTest, DetailsThatCannotBeUsedGiveNothing) {
  folder_.write("LevelDetails/Level5.json", "[]");
  useFixture();
  EXPECT_FALSE(loadLevelDetails(resources_, 5).has_value());
  EXPECT_TRUE(logged("LevelDetails/Level5.json: (root): expected a level details object"));
  EXPECT_FALSE(loadLevelDetails(resources_, 6).has_value());
  EXPECT_TRUE(logged("LevelDetails/Level6.json: file not found"));
  EXPECT_FALSE(loadLevelDetails(resources_, 0).has_value());
  EXPECT_TRUE(logged("there is no level 0"));
  EXPECT_EQ(book.lines().size(), 3u);
}

// The two answers are kept apart because a point off the road may be in a block, which is inside
// the city, or beyond the bounds.
struct RoadCase {
  const char* label;
  Vec3 point;
  bool inside;
  bool onRoad;
};

// Test names (and CTest's) show the label, not the raw bytes of the case.
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.label; }

class CityRoadTest : public LevelDataTest, public ::testing::WithParamInterface<RoadCase> {};

// The shipped city: 4 x 4 blocks of 35 m, 12 m roads, 200 x 200 m around the origin, so
// road centre lines run at -94, -47, 0, 47 and 94 both ways.
TEST_P(CityRoadTest, TellsRoadFromBlockAndOutside) {
  const CityLayout city = loadCityLayout(resources_);
  ASSERT_TRUE(city.valid);
  const RoadCase& c = GetParam();
  EXPECT_EQ(city.contains(c.point), c.inside);
  EXPECT_EQ(city.isOnRoad(c.point), c.onRoad);
}

// Several rows sit right at a limit. The block beside the origin spans 6 to 41 both ways, so x = 6
// is already block, 5.9 is still road and 23.5 is the middle. One coordinate within a road strip
// is enough: (47, -70) is road through x alone. The edge at 100 belongs to the city and 100.1 does
// not. Height counts too, so the last two rows fail although their x and z lie on a crossing.
// Labels must be unique and alphanumeric, as they become test names.
INSTANTIATE_TEST_SUITE_P(
    ShippedCity, CityRoadTest,
    ::testing::Values(RoadCase{"originCrossing", {0, 0, 0}, true, true},
                      RoadCase{"blockMiddle", {23.5f, 0, 23.5f}, true, false},
                      RoadCase{"kerbIsBlock", {6.0f, 0, 20.0f}, true, false},
                      RoadCase{"justOffKerb", {5.9f, 0, 20.0f}, true, true},
                      RoadCase{"edgeRoad", {-94.0f, 0, 50.0f}, true, true},
                      RoadCase{"cornerBlock", {-70.0f, 0, -70.0f}, true, false},
                      RoadCase{"roadBetweenBlocks", {47.0f, 0, -70.0f}, true, true},
                      RoadCase{"cityEdge", {100.0f, 0, 0}, true, true},
                      RoadCase{"pastTheEdge", {100.1f, 0, 0}, false, false},
                      RoadCase{"belowGround", {0, -1.0f, 0}, false, false},
                      RoadCase{"aboveTheSky", {0, 61.0f, 0}, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelDataTest, CityGivesBlocksAndRoadLines) {
  const CityLayout city = loadCityLayout(resources_);
  ASSERT_TRUE(city.valid);
  const auto blocks = city.blocks();
  ASSERT_EQ(blocks.size(), 16u);
  // The first block starts one road in from the edge, at -100 + 12 = -88, and ends 35 m on, at
  // -53. Blocks repeat every 47 m, so the fourth runs from -88 + 141 = 53 to 88.
  EXPECT_EQ(blocks[0].min, Vec2(-88.0f, -88.0f));
  EXPECT_EQ(blocks[0].max, Vec2(-53.0f, -53.0f));
  EXPECT_EQ(blocks[15].max, Vec2(88.0f, 88.0f));
  EXPECT_GT(blocks[5].height, 0.0f);
  EXPECT_EQ(city.roadCentersX(), (std::vector<float>{-94.0f, -47.0f, 0.0f, 47.0f, 94.0f}));
  // Ties blocks() to isOnRoad: the middle of a block must not count as road. The y of these
  // two-dimensional corners is the city's z.
  for (const auto& b : blocks) {
    EXPECT_FALSE(city.isOnRoad(Vec3((b.min.x + b.max.x) / 2, 0.0f, (b.min.y + b.max.y) / 2)));
  }
}

// Four blocks of 40 m and five roads of 12 m need 220 m, but the bounds are 200 m wide. A refused
// city answers false even for the origin, which lies within the bounds as written.
TEST_F(LevelDataTest, ACityWhoseBlocksDoNotFillItsBoundsIsRefused) {
  folder_.write("city.json", R"({"name": "Bad", "bounds": {"min": [-100, 0, -100], "max": [100, 60, 100]},
    "blockSize": 40, "roadWidth": 12, "blocksX": 4, "blocksZ": 4})");
  useFixture();
  const CityLayout city = loadCityLayout(resources_);
  EXPECT_FALSE(city.valid);
  EXPECT_FALSE(city.contains(Vec3(0.0f)));
  EXPECT_FALSE(city.isOnRoad(Vec3(0.0f)));
  EXPECT_TRUE(city.blocks().empty());
  EXPECT_TRUE(logged("city.json: bounds: the blocks and roads do not fill the bounds"));
}

// Cities that would hang the scenery's loops, overflow the block count or exhaust memory
// are refused with one line, like any other damage: the game then plays on plain ground.
TEST_F(LevelDataTest, AHugeCityIsRefused) {
  struct Case {
    const char* label;
    std::string json;
    const char* fault;
  };
  // The numbers go in as raw text, so 2e8 and 2147483647 reach the parser exactly as spelled.
  const auto city = [](const char* min, const char* max, const char* block, const char* road, const char* x,
                       const char* z) {
    return std::string(R"({"name": "Huge", "bounds": {"min": )") + min + R"(, "max": )" + max +
           R"(}, "blockSize": )" + block + R"(, "roadWidth": )" + road + R"(, "blocksX": )" + x +
           R"(, "blocksZ": )" + z + "}";
  };
  // Three cases fill their bounds exactly, so the fill check alone would let them through:
  // 200000000 + 2 x 16 = 200000032, 100000 + 100001 = 200001, and 4 x 35 + 5 x 12 = 200. The third
  // is also over 1000 m a side, yet its single line must name blocksX, so the block count has to
  // be checked before the size.
  const Case cases[] = {
      {"blockOf2e8m", city("[0, 0, 0]", "[200000032, 60, 200000032]", "2e8", "16", "1", "1"),
       "city.json: bounds: the city is too large (at most 1000 m a side)"},
      {"blocksXIntMax", city("[0, 0, 0]", "[200, 60, 200]", "1", "1", "2147483647", "1"),
       "city.json: blocksX: the city is too large (at most 32 blocks a side)"},
      {"hundredThousandSquared", city("[0, 0, 0]", "[200001, 60, 200001]", "1", "1", "100000", "100000"),
       "city.json: blocksX: the city is too large (at most 32 blocks a side)"},
      {"farFromTheOrigin", city("[1000000, 0, 1000000]", "[1000200, 60, 1000200]", "35", "12", "4", "4"),
       "city.json: bounds: the city lies too far out (at most 10000 m from the origin)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Hides the fixture's book, so the single line expected below is counted for this case alone.
    const LogBook book;
    folder_.write("city.json", c.json);
    useFixture();
    const CityLayout layout = loadCityLayout(resources_);
    EXPECT_FALSE(layout.valid);
    EXPECT_TRUE(layout.blocks().empty());
    EXPECT_TRUE(layout.buildingHeights.empty());
    EXPECT_GT(book.countContaining(c.fault), 0u) << (book.lines().empty() ? "" : book.lines().back().text);
    EXPECT_EQ(book.lines().size(), 1u);
  }
}

// The numbers tested include both ends of the street fight range, 1 to 10, and of the mixed range,
// 31 to 40. Each kind must survive the trip to its name and back, and names are case-sensitive:
// "gangster" matches nothing.
TEST_F(LevelDataTest, ModesAndEnemyKindsFollowTheLevelNumbers) {
  EXPECT_EQ(levelModeFor(1), LevelMode::StreetFight);
  EXPECT_EQ(levelModeFor(10), LevelMode::StreetFight);
  EXPECT_EQ(levelModeFor(11), LevelMode::Monster);
  EXPECT_EQ(levelModeFor(30), LevelMode::Escape);
  EXPECT_EQ(levelModeFor(31), LevelMode::Mixed);
  EXPECT_EQ(levelModeFor(40), LevelMode::Mixed);
  for (EnemyKind k : {EnemyKind::Gangster, EnemyKind::Fighter, EnemyKind::Brute, EnemyKind::Boss, EnemyKind::Brawler}) {
    EXPECT_EQ(enemyKindFromName(enemyKindName(k)), k);
  }
  EXPECT_FALSE(enemyKindFromName("gangster").has_value());
}

}  // namespace
}  // namespace cb

namespace cb {
namespace {

// Returns the whole levels file, list brackets included, unlike record. Points and kinds grow
// together so their counts agree, and the first item gets no comma because JSON allows none there.
std::string stackedRecord(int count) {
  std::string points;
  std::string kinds;
  for (int i = 0; i < count; ++i) {
    points += std::string(i ? ", " : "") + R"({"position": [10, 0, 5], "rotation": [0, 0, 0]})";
    kinds += std::string(i ? ", " : "") + "\"Gangster\"";
  }
  return std::string(R"([{"Timer": 120, "PlayerPos": )") + kPoint + R"(, "EnemyPos": [)" + points + R"(], "Enemy": [)" +
         kinds + R"(], "SafePlace": null, "CheckPointPos1": null, "CheckPointPos2": null,
         "CheckPointPos3": null, "IsDialogeActive": false, "PlayerParticpate": false, "OtherParticpent": false,
         "ButcherParticpent": false, "PlayerDialoge": [], "otherDialoge": [], "ButcherDialoge": []}])";
}

// Fighters stacked on one point start inside each other, and their physics then costs seconds
// a frame; the data cannot ask for more than a street holds either.
TEST_F(LevelDataTest, EnemiesStackedOnOnePointAreBoundedAndSpreadOut) {
  struct Case {
    int asked;
    std::size_t kept;
  };
  // 5 is under the limit and keeps all its enemies; 200 and 1000 both come down to 64.
  for (const Case c : {Case{5, 5}, Case{200, 64}, Case{1000, 64}}) {
    SCOPED_TRACE(c.asked);
    const LogBook book;
    folder_.write("levels.json", stackedRecord(c.asked));
    useFixture();
    const auto records = loadLevelRecords(resources_);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].valid);
    const auto& points = records[0].enemyPos;
    ASSERT_EQ(points.size(), c.kept);
    // Kinds must be cut along with the points, or the record would name more enemies than it has
    // positions.
    EXPECT_EQ(records[0].enemy.size(), c.kept);
    EXPECT_EQ(points[0].position, Vec3(10, 0, 5));  // the first stays where it was asked for
    float farthest = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vec3 p = points[i].position;
      EXPECT_EQ(p.y, 0.0f);
      farthest = std::max(farthest, std::hypot(p.x - 10.0f, p.z - 5.0f));
      // Compares each pair once, 2016 pairs for 64 points. The 1e-4 allows for float rounding in
      // points placed exactly 1.5 m apart.
      for (std::size_t j = 0; j < i; ++j) {
        const Vec3 d = p - points[j].position;
        EXPECT_GE(std::hypot(d.x, d.z), 1.5f - 1e-4f) << i << " and " << j;
      }
    }
    EXPECT_LT(farthest, 15.0f);  // still around where the data put them
    EXPECT_EQ(book.countContaining("spread them out"), 1u);
    // Five stacked enemies are spread but not cut, so that case must not log the limit.
    EXPECT_EQ(book.countContaining("using the first 64"), c.asked > 64 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace cb
