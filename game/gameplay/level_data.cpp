/*
 * Turns the level list, the per-level details and the city grid from data resources into plain
 * structs, and answers ground questions about the loaded city. Small readers hand back an empty
 * optional or false on bad input, and the three loaders decide what that means. A level record is
 * taken whole or replaced by a placeholder, level details keep their defaults field by field, and
 * a city is refused for bad dimensions but not for bad building heights. The city queries work
 * from the layout's stored numbers and depend on its valid flag, which the loader sets last.
 */
#include "game/gameplay/level_data.h"

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace cb {
namespace {

// Indexed by the enumerator's value, so the order must match EnemyKind: index 3 is "Boss" in both.
// Swapping two names would silently load one kind as another.
constexpr std::array<const char*, kEnemyKindCount> kEnemyKindNames = {"Gangster", "Fighter", "Brute", "Boss", "Brawler"};

// Used when city.json has a footprint grid but no usable heights: tall enough to block
// the camera, which is the safe side.
constexpr float kFallbackBuildingHeight = 20.0f;

// Needs both position and rotation; with either one missing there is no point at all, rather than
// one with a zeroed half.
std::optional<ScenePointData> readScenePoint(const DataNode& node) {
  auto position = node.getVec3("position");
  auto rotation = node.getVec3("rotation");
  if (!position || !rotation) return std::nullopt;
  return ScenePointData{*position, *rotation};
}

// A point that may be missing or null; a present, malformed one is a fault.
bool readNullablePoint(const DataNode& parent, std::string_view field, std::optional<ScenePointData>& out) {
  // Cleared first, so a missing, null or malformed field leaves no older value behind. The return
  // value tells the two apart: absent or null is true, malformed is false, and out is empty in
  // both cases.
  out.reset();
  if (!parent.has(field)) return true;
  const DataNode node = parent.child(field);
  if (node.isNull()) return true;
  out = readScenePoint(node);
  return out.has_value();
}

// Keeps the good points and returns false if any was bad, so the caller picks the policy:
// readRecord rejects the whole record, while loadLevelDetails ignores the result and uses what was
// read. After a dropped point the later ones move down an index, so a partial list must not be
// paired with another by index.
bool readPointList(const DataNode& parent, std::string_view field, std::vector<ScenePointData>& out) {
  out.clear();
  const DataNode list = parent.child(field);
  if (!list.valid()) return false;
  if (!list.isArray()) {
    list.reportFault("expected an array of scene points");
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (auto p = readScenePoint(list.at(i))) {
      out.push_back(*p);
    } else {
      ok = false;
    }
  }
  return ok;
}

// Leaves out untouched when there is no value, which is how a faulty field keeps its default. The
// bool lets strict callers gather failures.
template <typename T>
bool assign(std::optional<T> value, T& out) {
  if (!value) return false;
  out = std::move(*value);
  return true;
}

// Like readPointList, collects what it can and returns false if a name is unknown; an unknown name
// is left out, so the list is then shorter than the one in the data.
bool readEnemyKinds(const DataNode& record, std::vector<EnemyKind>& out) {
  out.clear();
  const DataNode list = record.child("Enemy");
  const auto names = list.asStringList();
  if (!names) return false;
  bool ok = true;
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (auto kind = enemyKindFromName((*names)[i])) {
      out.push_back(*kind);
    } else {
      list.at(i).reportFault("unknown enemy kind '" + (*names)[i] + "'");
      ok = false;
    }
  }
  return ok;
}

// More fighters than a street holds would only slow every frame; the shipped levels use 12 at most.
constexpr std::size_t kMaxEnemiesPerLevel = 64;
// Fighters set up closer than this start inside each other, and every physics step then works
// through their overlap; no two shipped points are within 2.9 m.
constexpr float kMinEnemySpacing = 1.5f;

// Compares at with the first upTo points only, on the ground plane: height is ignored, so two
// points one above the other count as crowded. Distances stay squared to avoid a root, and exactly
// 1.5 m apart is not crowded.
bool crowded(const std::vector<ScenePointData>& points, std::size_t upTo, const Vec3& at) {
  for (std::size_t j = 0; j < upTo; ++j) {
    const Vec3 d = points[j].position - at;
    if (d.x * d.x + d.z * d.z < kMinEnemySpacing * kMinEnemySpacing) return true;
  }
  return false;
}

// What the data asks for is bounded: extra enemies are dropped, and points on top of earlier
// ones move out along a spiral around where they were asked for, the same way every run.
void boundEnemies(const DataNode& node, LevelRecordData& r) {
  if (r.enemyPos.size() > kMaxEnemiesPerLevel) {
    node.child("EnemyPos").reportFault("asks for " + std::to_string(r.enemyPos.size()) + " enemies; using the first " +
                                       std::to_string(kMaxEnemiesPerLevel));
    // Both lists are cut to the same length because they pair by index.
    r.enemyPos.resize(kMaxEnemiesPerLevel);
    r.enemy.resize(kMaxEnemiesPerLevel);
  }
  constexpr float kGoldenAngle = 2.39996323f;
  int moved = 0;
  // Starts at 1 because the first point has none before it. Each point is tested against earlier
  // ones only, and those already hold their final places, so the result depends on nothing but the
  // order in the data.
  for (std::size_t i = 1; i < r.enemyPos.size(); ++i) {
    const Vec3 asked = r.enemyPos[i].position;
    if (!crowded(r.enemyPos, i, asked)) continue;
    Vec3 at = asked;
    // The radius grows with the root of the step while the angle turns about 137.5 degrees each
    // time, so the tries spread evenly instead of lining up. Step 1 tries 1.5 m from the asked
    // place, step 4 tries 3 m. The y offset is zero, so the point keeps its height.
    for (int step = 1; crowded(r.enemyPos, i, at); ++step) {
      const float radius = kMinEnemySpacing * std::sqrt(static_cast<float>(step));
      const float angle = kGoldenAngle * static_cast<float>(step);
      at = asked + Vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    r.enemyPos[i].position = at;
    ++moved;
  }
  if (moved > 0) {
    // to_string gives "1.500000"; the first three characters make it "1.5" in the message.
    node.child("EnemyPos").reportFault(std::to_string(moved) + " point(s) stand within " +
                                       std::to_string(kMinEnemySpacing).substr(0, 3) +
                                       " m of another; spread them out around where they were");
  }
}

std::optional<LevelRecordData> readRecord(const DataNode& node, int levelNo) {
  if (!node.isObject()) {
    node.reportFault("expected a level record object");
    return std::nullopt;
  }
  LevelRecordData r;
  r.levelNo = levelNo;
  // Gathered with &=, which evaluates its right side even when ok is already false; && would stop
  // reading at the first fault.
  bool ok = true;
  // Every field is read even after a fault so each fault gets its own line.
  ok &= assign(node.getInt("Timer"), r.timer);
  // Here ok reflects the timer alone, so a timer that could not be read is not reported a second
  // time as negative.
  if (ok && r.timer < 0) {
    node.child("Timer").reportFault("must not be negative");
    ok = false;
  }
  ok &= assign(readScenePoint(node.child("PlayerPos")), r.playerPos);
  const bool positionsOk = readPointList(node, "EnemyPos", r.enemyPos);
  const bool kindsOk = readEnemyKinds(node, r.enemy);
  ok &= positionsOk && kindsOk;
  // The counts are compared only when both lists were read in full. Otherwise dropped entries
  // would cause a second, misleading fault about the sizes.
  if (positionsOk && kindsOk && r.enemyPos.size() != r.enemy.size()) {
    node.child("Enemy").reportFault("names " + std::to_string(r.enemy.size()) + " enemies but EnemyPos has " +
                                    std::to_string(r.enemyPos.size()) + " points");
    ok = false;
  }
  // Runs only on lists of equal length, since it shortens both together. What it reports is
  // already corrected in r, so it does not clear ok and the record is still accepted.
  if (positionsOk && kindsOk && r.enemyPos.size() == r.enemy.size()) boundEnemies(node, r);
  ok &= readNullablePoint(node, "SafePlace", r.safePlace);
  ok &= readNullablePoint(node, "CheckPointPos1", r.checkPointPos1);
  ok &= readNullablePoint(node, "CheckPointPos2", r.checkPointPos2);
  ok &= readNullablePoint(node, "CheckPointPos3", r.checkPointPos3);
  ok &= assign(node.getBool("IsDialogeActive"), r.isDialogeActive);
  ok &= assign(node.getBool("PlayerParticpate"), r.playerParticpate);
  ok &= assign(node.getBool("OtherParticpent"), r.otherParticpent);
  ok &= assign(node.getBool("ButcherParticpent"), r.butcherParticpent);
  ok &= assign(node.getStringList("PlayerDialoge"), r.playerDialoge);
  ok &= assign(node.getStringList("otherDialoge"), r.otherDialoge);
  ok &= assign(node.getStringList("ButcherDialoge"), r.butcherDialoge);
  // One fault in any field discards everything read so far; loadLevelRecords then puts a
  // placeholder in its place.
  if (!ok) return std::nullopt;
  r.valid = true;
  return r;
}

// Missing stays nullopt without a word; anything else that is not a list of markers is a
// fault. Gangster markers have no reward field.
std::optional<std::vector<MarkerData>> readMarkers(const DataNode& details, std::string_view field,
                                                   bool hasReward) {
  if (!details.has(field)) return std::nullopt;
  const DataNode list = details.child(field);
  if (!list.isArray()) {
    list.reportFault(list.isNull() ? "expected an array of markers, found null" : "expected an array of markers");
    return std::nullopt;
  }
  std::vector<MarkerData> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DataNode m = list.at(i);
    auto point = readScenePoint(m);
    auto health = m.getFloat("health");
    // Starts as an engaged 0, so a marker without a reward field passes the check below. With
    // hasReward set, a missing or bad reward makes it empty and the marker is dropped.
    std::optional<int> reward = 0;
    if (hasReward) reward = m.getInt("reward");
    if (point && health && reward) out.push_back(MarkerData{*point, *health, *reward});
  }
  return out;
}

}  // namespace

// The bounds are inclusive and tested in rising order: 10 is StreetFight, 11 is Monster, 30 is
// Escape and 31 is Mixed. Zero and negative numbers fall into the first test.
LevelMode levelModeFor(int levelNo) {
  if (levelNo <= kLevelsPerMode) return LevelMode::StreetFight;
  if (levelNo <= 2 * kLevelsPerMode) return LevelMode::Monster;
  if (levelNo <= 3 * kLevelsPerMode) return LevelMode::Escape;
  return LevelMode::Mixed;
}

// The match is exact, case included: "boss" gives nullopt.
std::optional<EnemyKind> enemyKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kEnemyKindNames.size(); ++i) {
    if (name == kEnemyKindNames[i]) return static_cast<EnemyKind>(i);
  }
  return std::nullopt;
}

// A value outside the table, such as one cast from a bad integer, gives "?" instead of reading
// past the end; a negative one becomes a huge index and is caught by the same test.
const char* enemyKindName(EnemyKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < kEnemyKindNames.size() ? kEnemyKindNames[i] : "?";
}

// Goes through pointers so the optionals are not copied. With three gangsters, an empty enemies
// array and the rest missing, the result is 3. The svillan list is left out on purpose.
std::size_t LevelDetailsData::countedMarkers() const {
  std::size_t n = 0;
  for (const auto* list : {&gangsters, &enemies, &monster, &aliens, &hero, &fighter}) {
    if (*list) n += (*list)->size();
  }
  return n;
}

std::vector<LevelRecordData> loadLevelRecords(const Resources& resources) {
  const auto doc = resources.load("levels");
  if (!doc) return {};
  const DataNode root = doc->root();
  if (!root.isArray()) {
    root.reportFault("expected an array of level records");
    return {};
  }
  std::vector<LevelRecordData> records;
  records.reserve(root.size());
  for (std::size_t i = 0; i < root.size(); ++i) {
    // Level numbers come from the position alone, so entry 0 is level 1. As each entry adds
    // exactly one record, good or placeholder, level n is found at index n - 1.
    const int levelNo = static_cast<int>(i) + 1;
    if (auto r = readRecord(root.at(i), levelNo)) {
      records.push_back(std::move(*r));
    } else {
      Log::warning("Levels: level " + std::to_string(levelNo) + " (" + doc->name() + " [" + std::to_string(i) +
                   "]) is malformed; it is kept as an empty placeholder");
      // A fresh record rather than the partly read one: valid stays false and only the number is
      // set.
      LevelRecordData placeholder;
      placeholder.levelNo = levelNo;
      records.push_back(std::move(placeholder));
    }
  }
  return records;
}

std::optional<LevelDetailsData> loadLevelDetails(const Resources& resources, int levelNo) {
  // Checked before the resource name is built, so no lookup is made for a level 0 or below. There
  // is no upper limit here; a number too high simply finds no resource.
  if (levelNo < 1) {
    Log::error("Levels: there is no level " + std::to_string(levelNo));
    return std::nullopt;
  }
  const auto doc = resources.load("LevelDetails/Level" + std::to_string(levelNo));
  if (!doc) return std::nullopt;
  const DataNode root = doc->root();
  if (!root.isObject()) {
    root.reportFault("expected a level details object");
    return std::nullopt;
  }
  LevelDetailsData d;
  d.levelNo = levelNo;
  // The results of assign and the readers are dropped from here on: a bad field keeps the default
  // from LevelDetailsData and does not reject the level.
  assign(readScenePoint(root.child("player")), d.player);
  d.gangsters = readMarkers(root, "gangsters", false);
  d.enemies = readMarkers(root, "enemies", true);
  d.monster = readMarkers(root, "monster", true);
  d.aliens = readMarkers(root, "aliens", true);
  d.hero = readMarkers(root, "hero", true);
  d.fighter = readMarkers(root, "fighter", true);
  d.svillan = readMarkers(root, "Svillan", true);
  assign(root.getFloat("timer"), d.timer);
  assign(root.getInt("reward"), d.reward);
  readNullablePoint(root, "finish", d.finish);
  readPointList(root, "cameraPositions", d.cameraPositions);
  assign(root.getBool("isEscapelevel"), d.isEscapelevel);
  assign(root.getStringList("mainString"), d.mainString);
  return d;
}

CityLayout loadCityLayout(const Resources& resources) {
  CityLayout city;
  const auto doc = resources.load("city");
  if (!doc) return city;
  const DataNode root = doc->root();
  if (!root.isObject()) {
    root.reportFault("expected a city object");
    return city;
  }
  bool ok = true;
  ok &= assign(root.getString("name"), city.name);
  const DataNode bounds = root.child("bounds");
  ok &= assign(bounds.getVec3("min"), city.boundsMin);
  ok &= assign(bounds.getVec3("max"), city.boundsMax);
  ok &= assign(root.getFloat("blockSize"), city.blockSize);
  ok &= assign(root.getFloat("roadWidth"), city.roadWidth);
  ok &= assign(root.getInt("blocksX"), city.blocksX);
  ok &= assign(root.getInt("blocksZ"), city.blocksZ);
  // Returns a new layout, not the half-filled one, so callers see no stray dimensions beside valid
  // == false.
  if (!ok) return CityLayout{};
  if (city.blockSize <= 0.0f || city.roadWidth <= 0.0f || city.blocksX < 1 || city.blocksZ < 1) {
    root.reportFault("block size, road width and block counts must be positive");
    return CityLayout{};
  }
  // Past these the scenery and navigation mesh would take minutes or all memory to build,
  // and float positions would lose the centimetre. The blocks and roads must fill the
  // bounds (below), so bounding these bounds block sizes and road widths too.
  if (city.blocksX > kMaxCityBlocks || city.blocksZ > kMaxCityBlocks) {
    root.child(city.blocksX > kMaxCityBlocks ? "blocksX" : "blocksZ")
        .reportFault("the city is too large (at most " + std::to_string(kMaxCityBlocks) + " blocks a side)");
    return CityLayout{};
  }
  const Vec3 extent = city.boundsMax - city.boundsMin;
  if (extent.x > kMaxCitySpan || extent.z > kMaxCitySpan || extent.y > kMaxCitySpan) {
    bounds.reportFault("the city is too large (at most " + std::to_string(static_cast<int>(kMaxCitySpan)) +
                       " m a side)");
    return CityLayout{};
  }
  // Separate from the span check, since a small city can still lie far away: one 200 m wide but 50
  // km from the origin passes the test above and fails here.
  for (const Vec3& corner : {city.boundsMin, city.boundsMax}) {
    if (std::fabs(corner.x) > kMaxCityReach || std::fabs(corner.y) > kMaxCityReach ||
        std::fabs(corner.z) > kMaxCityReach) {
      bounds.reportFault("the city lies too far out (at most " + std::to_string(static_cast<int>(kMaxCityReach)) +
                         " m from the origin)");
      return CityLayout{};
    }
  }
  // There is one more road than there are blocks, as a road runs along both outer edges. With 4
  // blocks of 40 m and roads of 8 m, that is 4 * 40 + 5 * 8 = 200 m.
  const auto span = [&](int count) {
    return static_cast<float>(count) * city.blockSize + static_cast<float>(count + 1) * city.roadWidth;
  };
  constexpr float kTolerance = 0.01f;
  if (std::fabs(span(city.blocksX) - (city.boundsMax.x - city.boundsMin.x)) > kTolerance ||
      std::fabs(span(city.blocksZ) - (city.boundsMax.z - city.boundsMin.z)) > kTolerance ||
      city.boundsMax.y <= city.boundsMin.y) {
    bounds.reportFault("the blocks and roads do not fill the bounds");
    return CityLayout{};
  }
  const std::size_t blockCount = static_cast<std::size_t>(city.blocksX) * static_cast<std::size_t>(city.blocksZ);
  // Filled before the heights are read, so a missing grid, a row of the wrong length or a single
  // bad number leaves the fallback in just those places. From here on no fault rejects the city.
  city.buildingHeights.assign(blockCount, kFallbackBuildingHeight);
  const DataNode rows = root.child("buildingHeights");
  if (rows.valid()) {
    if (!rows.isArray() || rows.size() != static_cast<std::size_t>(city.blocksZ)) {
      rows.reportFault("expected " + std::to_string(city.blocksZ) + " rows of heights");
    } else {
      for (std::size_t z = 0; z < rows.size(); ++z) {
        const DataNode row = rows.at(z);
        if (!row.isArray() || row.size() != static_cast<std::size_t>(city.blocksX)) {
          row.reportFault("expected " + std::to_string(city.blocksX) + " heights");
          continue;
        }
        for (std::size_t x = 0; x < row.size(); ++x) {
          const auto h = row.at(x).asFloat();
          if (h && *h > 0.0f) {
            // Rows run along z, columns along x: with blocksX 4, row 2 and column 1 land at 2 * 4
            // + 1 = 9. blocks() uses the same formula, so the two must change together.
            city.buildingHeights[z * static_cast<std::size_t>(city.blocksX) + x] = *h;
          } else if (h) {
            row.at(x).reportFault("a building height must be positive");
          }
        }
      }
    }
  }
  city.valid = true;
  return city;
}

bool CityLayout::contains(Vec3 p) const {
  return valid && p.x >= boundsMin.x && p.x <= boundsMax.x && p.y >= boundsMin.y && p.y <= boundsMax.y &&
         p.z >= boundsMin.z && p.z <= boundsMax.z;
}

namespace {
// Whether a coordinate, measured from the city's edge, falls within a block's span
// (edges included).
bool withinBlockSpan(float local, float blockSize, float roadWidth, int count) {
  // One period is a road followed by a block, and the leading road is taken off before dividing.
  // With 40 m blocks and 8 m roads, 60 gives floor(52 / 48) = 1, a block from 56 to 96, so it is
  // inside. 50 gives index 0, a block from 8 to 48, so it is road. 5 gives -1, the edge road, and
  // 200 with 4 blocks gives index 4, past the last one.
  const float period = blockSize + roadWidth;
  const float index = std::floor((local - roadWidth) / period);
  if (index < 0.0f || index >= static_cast<float>(count)) return false;
  const float start = roadWidth + index * period;
  return local >= start && local <= start + blockSize;
}
}  // namespace

// A point is in a block only when both axes fall within a block span; matching on one axis alone
// means it stands on a road between two blocks. Points that contains() turns down give false, so
// "not on road" does not imply "in a block".
bool CityLayout::isOnRoad(Vec3 p) const {
  if (!contains(p)) return false;
  const bool inX = withinBlockSpan(p.x - boundsMin.x, blockSize, roadWidth, blocksX);
  const bool inZ = withinBlockSpan(p.z - boundsMin.z, blockSize, roadWidth, blocksZ);
  return !(inX && inZ);
}

// Lists blocks with x running fastest, the order of buildingHeights. With 40 m blocks and 8 m
// roads, column 1 starts 8 + 48 = 56 m from the edge.
std::vector<BlockFootprint> CityLayout::blocks() const {
  std::vector<BlockFootprint> out;
  if (!valid) return out;
  const float period = blockSize + roadWidth;
  for (int z = 0; z < blocksZ; ++z) {
    for (int x = 0; x < blocksX; ++x) {
      BlockFootprint b;
      b.min = Vec2(boundsMin.x + roadWidth + static_cast<float>(x) * period,
                   boundsMin.z + roadWidth + static_cast<float>(z) * period);
      b.max = b.min + Vec2(blockSize, blockSize);
      const std::size_t i = static_cast<std::size_t>(z) * static_cast<std::size_t>(blocksX) +
                            static_cast<std::size_t>(x);
      // The members are public, so a layout filled in by hand may have too few heights; the
      // missing ones get the fallback.
      b.height = i < buildingHeights.size() ? buildingHeights[i] : kFallbackBuildingHeight;
      out.push_back(b);
    }
  }
  return out;
}

namespace {
// Uses <= because count blocks have count + 1 roads. From start 0 with 4 blocks of 40 m and 8 m
// roads, the centres are 4, 52, 100, 148 and 196.
std::vector<float> roadCenters(float start, float blockSize, float roadWidth, int count) {
  std::vector<float> out;
  for (int i = 0; i <= count; ++i) {
    out.push_back(start + roadWidth * 0.5f + static_cast<float>(i) * (blockSize + roadWidth));
  }
  return out;
}
}  // namespace

// An invalid layout gives an empty list; without the check, its zero sizes would still yield one
// road at the origin.
std::vector<float> CityLayout::roadCentersX() const {
  return valid ? roadCenters(boundsMin.x, blockSize, roadWidth, blocksX) : std::vector<float>{};
}
std::vector<float> CityLayout::roadCentersZ() const {
  return valid ? roadCenters(boundsMin.z, blockSize, roadWidth, blocksZ) : std::vector<float>{};
}

}  // namespace cb
