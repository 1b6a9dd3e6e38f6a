/*
 * Runs validateAssets over the shipped assets, over a folder that does not exist, and over copies
 * damaged in one place. Each row of the table holds a label, a function that damages an AssetCopy
 * on disk, and a piece of the fault text that must come back. The parameterised test makes a new
 * copy, applies the damage, validates the folder and searches the returned lines. The rows depend
 * on the content of the shipped assets, such as the number of enemies in a level, so a change
 * there can require a change here.
 */
#include "tools/level_validation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "tests/engine/resources/temp_folder.h"

namespace cb {
namespace {

using Json = nlohmann::json;

// Puts one fault on each line, so that a failed expectation shows everything the validator
// returned.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// A copy of the shipped assets that one test damages in one place.
class AssetCopy {
 public:
  // Copies the whole tree, so the validator finds the other files intact and the planted damage is
  // the only difference from the shipped assets. The temporary folder belongs to this object, and
  // the shipped files are never written to.
  AssetCopy() {
    std::filesystem::copy(Resources::defaultRoot(), folder_.path(), std::filesystem::copy_options::recursive);
  }
  const std::filesystem::path& path() const { return folder_.path(); }

  // Json::parse throws on a missing or malformed file, so an edit must start from a file that is
  // still intact. Damage that breaks the syntax itself goes through writeText instead.
  Json read(const std::string& file) const {
    std::ifstream in(path() / file);
    return Json::parse(in);
  }
  void write(const std::string& file, const Json& j) const { folder_.write(file, j.dump(2)); }
  void writeText(const std::string& file, const std::string& text) const { folder_.write(file, text); }
  void remove(const std::string& file) const { std::filesystem::remove(path() / file); }

  // Records are reached by list index, which is one less than the level number: j[22] is level 23.
  // editDetails takes the level number itself, as the file names do.
  void editLevels(const std::function<void(Json&)>& edit) const { edit_("levels.json", edit); }
  void editDetails(int levelNo, const std::function<void(Json&)>& edit) const {
    edit_("LevelDetails/Level" + std::to_string(levelNo) + ".json", edit);
  }

 private:
  // Reads the file, lets the caller change the parsed tree, and writes it back. The methods can be
  // const because the change happens on disk and not in this object.
  void edit_(const std::string& file, const std::function<void(Json&)>& edit) const {
    Json j = read(file);
    edit(j);
    write(file, j);
  }
  test::TempFolder folder_;
};

// A brace list whose items are all pairs starting with a string becomes a JSON object in this
// library, while plain numbers or strings become an array. The same rule makes the lists of story
// lines below arrays.
Json point(float x, float y, float z) { return Json{{"position", {x, y, z}}, {"rotation", {0, 0, 0}}}; }

class LevelValidatorTest : public ::testing::Test {};

TEST_F(LevelValidatorTest, ShippedAssetsAreClean) {
  const auto faults = validateAssets(Resources::defaultRoot());
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// One fault and nothing more: with no folder to look in, the validator must stop there and not
// report each file as missing.
TEST_F(LevelValidatorTest, AFolderThatIsNotThereIsAFault) {
  const auto faults = validateAssets("no-such-assets-folder");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("not a folder"), std::string::npos);
}

struct BrokenCase {
  const char* label;
  std::function<void(const AssetCopy&)> damage;
  const char* expectedFault;
};

// Test names (and CTest's) show the label, not the raw bytes of the case.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class LevelValidatorBrokenTest : public LevelValidatorTest, public ::testing::WithParamInterface<BrokenCase> {};

// Looks for the expected text anywhere in any fault and tolerates further faults, because one
// piece of damage can break several rules. Taking away a record, for example, may also upset
// checks that compare the levels with each other.
TEST_P(LevelValidatorBrokenTest, ReportsTheSpecificFault) {
  AssetCopy copy;
  GetParam().damage(copy);
  const auto faults = validateAssets(copy.path());
  bool found = false;
  for (const auto& f : faults) found = found || f.find(GetParam().expectedFault) != std::string::npos;
  EXPECT_TRUE(found) << "looking for: " << GetParam().expectedFault << "\ngot:\n" << joined(faults);
}

// Its length must agree with the "181 characters" expected by storyLineTooLong.
const std::string kLongLine(181, 'x');

// Faults written as "[9].Timer" use the list index, and those written as "level 10" use the level
// number, so the same record can appear as either. Rows try to break one rule while keeping the
// others: storyOnWrongLevel uses two lines, an allowed number, so only the level is wrong. In
// countedArrayMissing the loader itself accepts an absent array silently, so the fault has to come
// from the validator. Labels become test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelValidatorBrokenTest,
    ::testing::Values(
        BrokenCase{"recordMissing", [](const AssetCopy& a) { a.editLevels([](Json& j) { j.erase(j.size() - 1); }); },
                   "levels.json: expected 40 level records, found 39"},
        BrokenCase{"levelsUnparsable", [](const AssetCopy& a) { a.writeText("levels.json", "[{\"Timer\": 10,"); },
                   "levels.json: malformed JSON"},
        BrokenCase{"fieldWrongType", [](const AssetCopy& a) { a.editLevels([](Json& j) { j[9]["Timer"] = "ninety"; }); },
                   "levels.json: [9].Timer: expected an integer, found a string"},
        BrokenCase{"kindsAndPositionsDisagree",
                   [](const AssetCopy& a) { a.editLevels([](Json& j) { j[2]["Enemy"].erase(0); }); },
                   "levels.json: [2].Enemy: names 3 enemies but EnemyPos has 4 points"},
        BrokenCase{"unknownKind", [](const AssetCopy& a) { a.editLevels([](Json& j) { j[4]["Enemy"][0] = "Ninja"; }); },
                   "levels.json: [4].Enemy[0]: unknown enemy kind 'Ninja'"},
        BrokenCase{"detailsMissing", [](const AssetCopy& a) { a.remove("LevelDetails/Level17.json"); },
                   "LevelDetails/Level17.json: file not found"},
        BrokenCase{"detailsUnparsable", [](const AssetCopy& a) { a.writeText("LevelDetails/Level9.json", "{ broken"); },
                   "LevelDetails/Level9.json: malformed JSON"},
        BrokenCase{"unexpectedDetails", [](const AssetCopy& a) { a.writeText("LevelDetails/Level41.json", "{}"); },
                   "LevelDetails/Level41.json: unexpected file"},
        BrokenCase{"countedArrayFilled",
                   [](const AssetCopy& a) {
                     // The marker is complete, with health and reward, and (0, 0, 47) is a
                     // crossing of two road centre lines. That leaves the filled array itself as
                     // the thing to report.
                     a.editDetails(5, [](Json& j) {
                       Json m = point(0, 0, 47);
                       m["health"] = 100;
                       m["reward"] = 10;
                       j["enemies"].push_back(m);
                     });
                   },
                   "LevelDetails/Level5.json: enemies has 1 markers; it must be empty"},
        BrokenCase{"countedArrayMissing", [](const AssetCopy& a) { a.editDetails(6, [](Json& j) { j.erase("aliens"); }); },
                   "LevelDetails/Level6.json: aliens is missing"},
        BrokenCase{"storyOnWrongLevel",
                   [](const AssetCopy& a) { a.editDetails(2, [](Json& j) { j["mainString"] = {"One.", "Two."}; }); },
                   "LevelDetails/Level2.json: mainString has story lines but only levels 1, 11 and 21"},
        BrokenCase{"storyLineTooLong",
                   [](const AssetCopy& a) { a.editDetails(11, [](Json& j) { j["mainString"][0] = kLongLine; }); },
                   "LevelDetails/Level11.json: mainString[0] is 181 characters"},
        BrokenCase{"storyTooShort",
                   [](const AssetCopy& a) { a.editDetails(1, [](Json& j) { j["mainString"] = {"Alone."}; }); },
                   "LevelDetails/Level1.json: mainString has 1 lines; a story level has 2 to 4"},
        BrokenCase{"escapeWithoutSafePlace",
                   [](const AssetCopy& a) { a.editLevels([](Json& j) { j[22]["SafePlace"] = nullptr; }); },
                   "levels.json: level 23: SafePlace is missing; escape levels need it"},
        BrokenCase{"checkpointOnStreetLevel",
                   [](const AssetCopy& a) { a.editLevels([](Json& j) { j[3]["CheckPointPos2"] = point(0, 0, 0); }); },
                   "levels.json: level 4: CheckPointPos2 is set but only escape levels"},
        BrokenCase{"enemyInsideBlock",
                   [](const AssetCopy& a) {
                     // (23.5, 23.5) is the middle of the block that spans 6 to 41 both ways.
                     a.editLevels([](Json& j) { j[0]["EnemyPos"][0]["position"] = {23.5, 0, 23.5}; });
                   },
                   "levels.json: level 1: EnemyPos[0] (23.5, 0.0, 23.5) is inside a block footprint"},
        BrokenCase{"cameraOutsideCity",
                   [](const AssetCopy& a) {
                     // The city ends at x = 100, so 150 is outside on x alone.
                     a.editDetails(8, [](Json& j) { j["cameraPositions"][0]["position"] = {150, 10, 0}; });
                   },
                   "LevelDetails/Level8.json: cameraPositions[0] (150.0, 10.0, 0.0) is outside the city"},
        BrokenCase{"playerFloating",
                   [](const AssetCopy& a) {
                     // Index 1 of a position is the height, so the player is lifted 3 m while x
                     // and z stay where they were.
                     a.editLevels([](Json& j) { j[13]["PlayerPos"]["position"][1] = 3.0; });
                   },
                   "levels.json: level 14: PlayerPos"},
        BrokenCase{"timerZero", [](const AssetCopy& a) { a.editLevels([](Json& j) { j[1]["Timer"] = 0; }); },
                   "levels.json: level 2: Timer must be positive"},
        BrokenCase{"timerGrows", [](const AssetCopy& a) { a.editLevels([](Json& j) { j[5]["Timer"] = 500; }); },
                   "levels.json: level 6: Timer 500 is longer than level 5's"},
        BrokenCase{"fewerEnemies",
                   [](const AssetCopy& a) {
                     // Both lists are cut to one entry. Shortening only one would make the loader
                     // report a mismatch between names and points, as in
                     // kindsAndPositionsDisagree, instead of letting the comparison with level 16
                     // speak.
                     a.editLevels([](Json& j) {
                       j[16]["Enemy"] = {"Gangster"};
                       // Json::array is spelled out because a brace list holding a single Json
                       // value may be taken as a copy of that value instead of a list around it.
                       // The first point is copied out before the old list is replaced.
                       j[16]["EnemyPos"] = Json::array({j[16]["EnemyPos"][0]});
                     });
                   },
                   "levels.json: level 17: has 1 enemies, fewer than level 16's"},
        BrokenCase{"pointsOnTopOfEachOther",
                   [](const AssetCopy& a) { a.editLevels([](Json& j) { j[6]["EnemyPos"][1] = j[6]["EnemyPos"][0]; }); },
                   // The loader spreads such points itself and says so; the validator passes that on.
                   "levels.json: [6].EnemyPos: 1 point(s) stand within 1.5 m of another"},
        BrokenCase{"enemyFacesAway",
                   [](const AssetCopy& a) {
                     // Turns the first enemy by half a circle from its shipped heading, so the row
                     // works whatever that heading is, as long as the shipped enemy faces the
                     // right way.
                     a.editLevels([](Json& j) {
                       j[7]["EnemyPos"][0]["rotation"][1] = j[7]["EnemyPos"][0]["rotation"][1].get<double>() + 180.0;
                     });
                   },
                   "levels.json: level 8: EnemyPos[0] faces"},
        BrokenCase{"speakerSwitchedOff",
                   [](const AssetCopy& a) { a.editLevels([](Json& j) { j[9]["PlayerParticpate"] = false; }); },
                   "levels.json: level 10: PlayerDialoge has lines but PlayerParticpate is false"},
        BrokenCase{"playerDiffersFromRecord",
                   [](const AssetCopy& a) {
                     // Moves the player 3 m along x in the details only. levels.json keeps the old
                     // place, and the two files must agree.
                     a.editDetails(12, [](Json& j) {
                       j["player"]["position"][0] = j["player"]["position"][0].get<double>() + 3.0;
                     });
                   },
                   "LevelDetails/Level12.json: player differs from levels.json's PlayerPos"},
        BrokenCase{"escapeFlagWrong", [](const AssetCopy& a) { a.editDetails(25, [](Json& j) { j["isEscapelevel"] = false; }); },
                   "LevelDetails/Level25.json: isEscapelevel is false but level 25 is an escape level"},
        BrokenCase{"escapeFinishMissing", [](const AssetCopy& a) { a.editDetails(22, [](Json& j) { j["finish"] = nullptr; }); },
                   "LevelDetails/Level22.json: finish must be the escape level's SafePlace"},
        BrokenCase{"cityMissing", [](const AssetCopy& a) { a.remove("city.json"); }, "city.json: file not found"},
        BrokenCase{"cityInconsistent", [](const AssetCopy& a) {
                     // With 10 m roads the city needs 4 x 35 + 5 x 10 = 190 m, which no longer
                     // fills its 200 m bounds.
                     Json c = a.read("city.json");
                     c["roadWidth"] = 10;
                     a.write("city.json", c);
                   },
                   "city.json: bounds: the blocks and roads do not fill the bounds"},
        BrokenCase{"cityHuge", [](const AssetCopy& a) {
                     // This is the largest 32-bit int, so adding one to count the roads would
                     // already overflow. The expected text shows that the limit of 32 blocks is
                     // reported for it.
                     Json c = a.read("city.json");
                     c["blocksX"] = 2147483647;
                     a.write("city.json", c);
                   },
                   "city.json: blocksX: the city is too large (at most 32 blocks a side)"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace cb
