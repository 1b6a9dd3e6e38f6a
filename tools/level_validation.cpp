/*
 * Checks a folder of level data and returns its faults as text lines, an empty list meaning that
 * none were found. validateAssets loads the city first, then the level records, then the details
 * of each level, because the later checks measure against what was loaded earlier. Faults come
 * from two sources that share one vector: LogCapture copies in what the loaders logged, and
 * Checker appends broken content rules. Draining the log straight after each load keeps a file's
 * load messages ahead of the rule faults found in it. A part that failed to load makes the checks
 * that depend on it step aside instead of raising follow-on faults.
 */
#include "tools/level_validation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/gameplay/level_data.h"

namespace cb {
namespace {

constexpr std::size_t kMaxLineChars = 180;
// The comparison is strict, so two points exactly 1.0 apart pass and 0.9 apart fail.
constexpr float kOnTopOfEachOther = 1.0f;   // metres between two spawn points
constexpr float kGroundTolerance = 0.5f;    // metres a spawn may sit off the ground
constexpr float kMaxFacingErrorDeg = 60.0f; // how far an enemy may look past the hero
// checkDetails spells out "2 to 4" in its message, so a change to either limit needs that text
// changed too.
constexpr std::size_t kMinStoryLines = 2;
constexpr std::size_t kMaxStoryLines = 4;
// The fault text in checkDetails names these three levels literally and must be kept in step with
// this set.
const std::set<int> kStoryLevels = {1, 11, 21};

// Collects the warnings and errors the loaders log while they run.
class LogCapture {
 public:
  // Appends the warnings and errors logged since the previous call and returns how many it added,
  // which lets the caller tell a load that explained its failure from one that stayed silent.
  std::size_t take(std::vector<std::string>& out) {
    const auto& lines = book_.lines();
    if (lines.size() < mark_) mark_ = 0;  // the log dropped old lines meanwhile
    std::size_t n = 0;
    for (std::size_t i = mark_; i < lines.size(); ++i) {
      if (lines[i].level >= LogLevel::Warning) {
        // The reader's own tag adds nothing here; every fault line starts with its file.
        constexpr std::string_view kTag = "Resources: ";
        const std::string_view text = lines[i].text;
        // rfind with start position 0 can match only at the very beginning, so this is a
        // starts-with test. "Resources: city.json: x" becomes "city.json: x", while a tag further
        // along the line is left alone.
        out.emplace_back(text.substr(text.rfind(kTag, 0) == 0 ? kTag.size() : 0));
        ++n;
      }
    }
    // The mark also moves past lines below Warning, so no line is looked at twice.
    mark_ = lines.size();
    return n;
  }

 private:
  LogBook book_;
  std::size_t mark_ = 0;
};

std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

std::string describe(const Vec3& p) { return "(" + fmt(p.x) + ", " + fmt(p.y) + ", " + fmt(p.z) + ")"; }

// Characters as a reader counts them: UTF-8 continuation bytes do not start one.
std::size_t charCount(const std::string& s) {
  // Every byte except those of the form 10xxxxxx is counted. "é" is stored as C3 A9: C3 & C0 is C0
  // and counts, A9 & C0 is 80 and does not, giving 1.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

struct NamedPoint {
  std::string name;
  Vec3 position;
};

// Holds a reference to the caller's fault list, not a copy, so the list must outlive the checker.
// The point checks report at most one fault per point, since each is an else-if chain that stops
// at the first failure.
class Checker {
 public:
  explicit Checker(std::vector<std::string>& faults) : faults_(faults) {}

  void fault(const std::string& where, const std::string& what) { faults_.push_back(where + ": " + what); }

  // A spawn point: inside the city, on a road, on the ground.
  void checkSpawn(const CityLayout& city, const std::string& where, const std::string& name, const Vec3& p) {
    // Without a usable city there is nothing to measure against. validateAssets has already
    // reported that once, so the points stay silent here.
    if (!city.valid) return;
    if (!city.contains(p)) {
      fault(where, name + " " + describe(p) + " is outside the city");
    } else if (!city.isOnRoad(p)) {
      fault(where, name + " " + describe(p) + " is inside a block footprint, not on a road");
    } else if (std::fabs(p.y - city.groundHeight()) > kGroundTolerance) {
      fault(where, name + " " + describe(p) + " is not on the ground");
    }
  }

  // A camera may be above the road but not outside the city or inside a building.
  void checkCamera(const CityLayout& city, const std::string& where, const std::string& name, const Vec3& p) {
    if (!city.valid) return;
    if (!city.contains(p)) {
      fault(where, name + " " + describe(p) + " is outside the city");
    } else if (!city.isOnRoad(p)) {
      fault(where, name + " " + describe(p) + " is above a block footprint, not a road");
    }
  }

  void checkApart(const std::string& where, const std::vector<NamedPoint>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Starting at i + 1 visits each pair once and never compares a point with itself. Three
      // points at one spot give three faults, one per pair.
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        if (glm::distance(points[i].position, points[j].position) < kOnTopOfEachOther) {
          fault(where, points[i].name + " and " + points[j].name + " are on top of each other");
        }
      }
    }
  }

  void checkLines(const std::string& where, const std::string& field, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string name = field + "[" + std::to_string(i) + "]";
      if (lines[i].empty()) fault(where, name + " is empty");
      // The limit counts characters, not bytes, so accented text is not penalised. A line of
      // exactly 180 passes.
      if (charCount(lines[i]) > kMaxLineChars) {
        fault(where, name + " is " + std::to_string(charCount(lines[i])) + " characters; at most " +
                         std::to_string(kMaxLineChars) + " fit on screen");
      }
    }
  }

 private:
  std::vector<std::string>& faults_;
};

std::string recordWhere(int levelNo) { return "levels.json: level " + std::to_string(levelNo); }
std::string detailsWhere(int levelNo) { return "LevelDetails/Level" + std::to_string(levelNo) + ".json"; }

// Angle in degrees, 0 to 180, between where the enemy looks and where the hero stands, seen from
// above. Local +Z is taken as forward and height is dropped. An unrotated enemy at the origin with
// the hero at (5, 0, 5) has forward (0, 1) and direction (5, 5), so the result is 45, within the
// allowed 60.
float facingError(const ScenePointData& enemy, const Vec3& hero) {
  const Vec3 f = quatFromEulerDegrees(enemy.rotationDegrees) * Vec3(0.0f, 0.0f, 1.0f);
  const Vec2 forward(f.x, f.z);
  const Vec2 toHero(hero.x - enemy.position.x, hero.z - enemy.position.z);
  // Normalising a near-zero vector would yield NaN. An enemy looking straight up or down, or
  // standing at the hero's spot, has no meaningful angle and counts as facing correctly.
  if (glm::length(forward) < 1e-4f || glm::length(toHero) < 1e-4f) return 0.0f;
  const float c = glm::dot(glm::normalize(forward), glm::normalize(toHero));
  // Rounding can push the dot product slightly past 1, where acos returns NaN. NaN compares false
  // against the limit, so the clamp keeps the result usable.
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

// Compares each component on its own, angles as plain numbers: a rotation of 0 and one of 360
// count as different.
bool samePoint(const ScenePointData& a, const ScenePointData& b) {
  constexpr float kEps = 0.01f;
  return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), Vec3(kEps))) &&
         glm::all(glm::lessThanEqual(glm::abs(a.rotationDegrees - b.rotationDegrees), Vec3(kEps)));
}

void checkDialogue(Checker& c, const LevelRecordData& r) {
  const std::string where = recordWhere(r.levelNo);
  struct Speaker {
    const char* flag;
    const char* field;
    bool on;
    // Refers to the record's own vector, so a Speaker must not outlive the record.
    const std::vector<std::string>& lines;
  };
  const Speaker speakers[] = {{"PlayerParticpate", "PlayerDialoge", r.playerParticpate, r.playerDialoge},
                              {"OtherParticpent", "otherDialoge", r.otherParticpent, r.otherDialoge},
                              {"ButcherParticpent", "ButcherDialoge", r.butcherParticpent, r.butcherDialoge}};
  bool anyLines = false;
  for (const auto& s : speakers) {
    c.checkLines(where, s.field, s.lines);
    if (!s.on && !s.lines.empty()) c.fault(where, std::string(s.field) + " has lines but " + s.flag + " is false");
    if (s.on && s.lines.empty()) c.fault(where, std::string(s.flag) + " is true but " + s.field + " is empty");
    if (s.on && !r.isDialogeActive) c.fault(where, std::string(s.flag) + " is true but IsDialogeActive is false");
    // Only a speaker who is switched on and has lines counts. With the dialogue active, all flags
    // false and one list filled, both the mismatch for that speaker and the "nobody has a line"
    // fault are reported.
    anyLines = anyLines || (s.on && !s.lines.empty());
  }
  if (r.isDialogeActive && !anyLines) c.fault(where, "IsDialogeActive is true but nobody has a line");
}

void checkRecord(Checker& c, const CityLayout& city, const LevelRecordData& r) {
  const std::string where = recordWhere(r.levelNo);
  const bool fought = !r.enemy.empty();
  const bool escape = levelModeFor(r.levelNo) == LevelMode::Escape;
  if (fought && r.timer <= 0) c.fault(where, "Timer must be positive on a level with enemies");

  const std::pair<const char*, const std::optional<ScenePointData>*> escapePoints[] = {
      {"SafePlace", &r.safePlace},
      {"CheckPointPos1", &r.checkPointPos1},
      {"CheckPointPos2", &r.checkPointPos2},
      {"CheckPointPos3", &r.checkPointPos3}};
  // Gathers every named spawn of the record so that checkApart can compare them all together at
  // the end.
  std::vector<NamedPoint> points = {{"PlayerPos", r.playerPos.position}};
  c.checkSpawn(city, where, "PlayerPos", r.playerPos.position);
  for (std::size_t i = 0; i < r.enemyPos.size(); ++i) {
    const std::string name = "EnemyPos[" + std::to_string(i) + "]";
    c.checkSpawn(city, where, name, r.enemyPos[i].position);
    points.push_back({name, r.enemyPos[i].position});
    const float off = facingError(r.enemyPos[i], r.playerPos.position);
    if (off > kMaxFacingErrorDeg) {
      c.fault(where, name + " faces " + fmt(off) + " degrees away from the hero");
    }
  }
  for (const auto& [name, point] : escapePoints) {
    if (escape && !point->has_value()) c.fault(where, std::string(name) + " is missing; escape levels need it");
    if (!escape && point->has_value()) {
      c.fault(where, std::string(name) + " is set but only escape levels (21-30) have one");
    }
    // A point that this mode should not have is still checked for position, so one entry can raise
    // several faults.
    if (point->has_value()) {
      c.checkSpawn(city, where, name, (*point)->position);
      points.push_back({name, (*point)->position});
    }
  }
  c.checkApart(where, points);
  checkDialogue(c, r);
}

// Within a mode, levels get harder: never fewer enemies, never a longer countdown.
void checkProgression(Checker& c, const std::vector<LevelRecordData>& records) {
  for (std::size_t i = 1; i < records.size(); ++i) {
    const auto& prev = records[i - 1];
    const auto& cur = records[i];
    // Only direct neighbours are compared. If level 5 is invalid, neither 4 with 5 nor 5 with 6 is
    // checked, and 4 is not compared with 6 instead. The first level of a new mode starts afresh.
    if (!prev.valid || !cur.valid || levelModeFor(prev.levelNo) != levelModeFor(cur.levelNo)) continue;
    const std::string where = recordWhere(cur.levelNo);
    // A previous timer of zero or less sets no limit. Equal timers pass; 60 followed by 70 is a
    // fault.
    if (prev.timer > 0 && cur.timer > prev.timer) {
      c.fault(where, "Timer " + std::to_string(cur.timer) + " is longer than level " + std::to_string(prev.levelNo) +
                         "'s " + std::to_string(prev.timer) + "; timers tighten within a mode");
    }
    if (cur.enemy.size() < prev.enemy.size()) {
      c.fault(where, "has " + std::to_string(cur.enemy.size()) + " enemies, fewer than level " +
                         std::to_string(prev.levelNo) + "'s " + std::to_string(prev.enemy.size()));
    }
  }
}

// record may be null, in which case the rules that compare the two files are skipped and those
// that need only the details still run.
void checkDetails(Checker& c, const CityLayout& city, const LevelDetailsData& d, const LevelRecordData* record) {
  const std::string where = detailsWhere(d.levelNo);
  const bool escape = levelModeFor(d.levelNo) == LevelMode::Escape;
  const std::pair<const char*, const std::optional<std::vector<MarkerData>>*> arrays[] = {
      {"gangsters", &d.gangsters}, {"enemies", &d.enemies}, {"monster", &d.monster}, {"aliens", &d.aliens},
      {"hero", &d.hero},           {"fighter", &d.fighter}, {"Svillan", &d.svillan}};
  // Covers the first entries of arrays, leaving out Svillan at the end. The order of that table
  // therefore matters: a new counted array must go before Svillan and raise this number.
  constexpr std::size_t kCountedArrays = 6;

  if (record != nullptr && !record->enemy.empty()) {
    // The record's enemies are spawned and counted by one set-up step; the other counts
    // these arrays over the same scene, so anything here is spawned twice or miscounted.
    for (std::size_t i = 0; i < kCountedArrays; ++i) {
      const auto& [name, list] = arrays[i];
      if (!list->has_value()) {
        c.fault(where, std::string(name) + " is missing; it must be present and empty because levels.json lists this level's enemies");
      } else if (!(*list)->empty()) {
        c.fault(where, std::string(name) + " has " + std::to_string((*list)->size()) +
                           " markers; it must be empty because levels.json lists this level's enemies");
      }
    }
  }
  if (record != nullptr) {
    if (!samePoint(d.player, record->playerPos)) c.fault(where, "player differs from levels.json's PlayerPos");
    if (!record->enemy.empty() && d.timer <= 0.0f) c.fault(where, "timer must be positive on a level with enemies");
    if (std::fabs(d.timer - static_cast<float>(record->timer)) > 0.01f) {
      c.fault(where, "timer " + fmt(d.timer) + " differs from levels.json's Timer " + std::to_string(record->timer));
    }
    // A missing SafePlace is left to checkRecord, which reports it under levels.json. Only the
    // position is compared, not the rotation.
    if (escape && record->safePlace && (!d.finish || glm::distance(d.finish->position, record->safePlace->position) > 0.01f)) {
      c.fault(where, "finish must be the escape level's SafePlace");
    }
  }
  if (d.isEscapelevel != escape) {
    c.fault(where, std::string("isEscapelevel is ") + (d.isEscapelevel ? "true" : "false") + " but level " +
                       std::to_string(d.levelNo) + (escape ? " is" : " is not") + " an escape level");
  }

  const bool storyLevel = kStoryLevels.count(d.levelNo) != 0;
  if (!storyLevel && !d.mainString.empty()) c.fault(where, "mainString has story lines but only levels 1, 11 and 21 tell the story");
  if (storyLevel && (d.mainString.size() < kMinStoryLines || d.mainString.size() > kMaxStoryLines)) {
    c.fault(where, "mainString has " + std::to_string(d.mainString.size()) + " lines; a story level has 2 to 4");
  }
  c.checkLines(where, "mainString", d.mainString);

  std::vector<NamedPoint> points = {{"player", d.player.position}};
  c.checkSpawn(city, where, "player", d.player.position);
  for (const auto& [name, list] : arrays) {
    if (!list->has_value()) continue;
    for (std::size_t i = 0; i < (*list)->size(); ++i) {
      // The first star follows the pointer in the table, the second opens the optional, which the
      // check above has shown to be filled.
      const MarkerData& m = (**list)[i];
      const std::string markerName = std::string(name) + "[" + std::to_string(i) + "]";
      c.checkSpawn(city, where, markerName, m.point.position);
      points.push_back({markerName, m.point.position});
      if (m.health <= 0.0f) c.fault(where, markerName + " health must be positive");
      if (m.reward < 0) c.fault(where, markerName + " reward must not be negative");
    }
  }
  if (d.finish) {
    c.checkSpawn(city, where, "finish", d.finish->position);
    // An escape level's finish is its SafePlace, which stands apart from everything here.
    points.push_back({"finish", d.finish->position});
  }
  // Cameras are not added to points, so they may be close to a spawn or to each other.
  for (std::size_t i = 0; i < d.cameraPositions.size(); ++i) {
    c.checkCamera(city, where, "cameraPositions[" + std::to_string(i) + "]", d.cameraPositions[i].position);
  }
  c.checkApart(where, points);
}

void checkLevelDetailsFolder(Checker& c, const std::filesystem::path& root) {
  std::error_code ec;
  const auto folder = root / "LevelDetails";
  // The error_code overload returns false on failure instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) return;  // each missing file says so
  std::set<std::string> expected;
  for (int n = 1; n <= kLevelCount; ++n) expected.insert("Level" + std::to_string(n) + ".json");
  std::vector<std::string> extra;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".json" && expected.count(name) == 0) extra.push_back(name);
  }
  // Directory iteration has no defined order, so sorting keeps the output the same from run to
  // run.
  std::sort(extra.begin(), extra.end());
  for (const auto& name : extra) {
    c.fault("LevelDetails/" + name, "unexpected file; the levels are Level1 to Level" + std::to_string(kLevelCount));
  }
}

}  // namespace

std::vector<std::string> validateAssets(const std::filesystem::path& assetsRoot) {
  std::vector<std::string> faults;
  Checker c(faults);
  std::error_code ec;
  if (!std::filesystem::is_directory(assetsRoot, ec)) {
    c.fault(assetsRoot.string(), "not a folder");
    return faults;
  }
  const Resources resources(assetsRoot);
  LogCapture capture;

  const CityLayout city = loadCityLayout(resources);
  const std::size_t cityFaults = capture.take(faults);
  // Adds a general fault only when the loader logged nothing, so a bad city is never passed over
  // in silence.
  if (!city.valid && cityFaults == 0) c.fault("city.json", "the city layout is unusable");

  const std::vector<LevelRecordData> records = loadLevelRecords(resources);
  const std::size_t recordFaults = capture.take(faults);
  // A file that did not load at all already said so; its count would only repeat it.
  if (records.size() != static_cast<std::size_t>(kLevelCount) && !(records.empty() && recordFaults > 0)) {
    c.fault("levels.json", "expected " + std::to_string(kLevelCount) + " level records, found " +
                               std::to_string(records.size()));
  }
  for (const auto& r : records) {
    if (r.valid) checkRecord(c, city, r);
  }
  checkProgression(c, records);

  for (int n = 1; n <= kLevelCount; ++n) {
    const auto details = loadLevelDetails(resources, n);
    // Must come before the null check, or the messages of a failed load would be credited to a
    // later take.
    capture.take(faults);
    if (!details) continue;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // Looks the record up by position, relying on entry 0 being level 1. A short list or an
    // invalid record gives null.
    const LevelRecordData* record = i < records.size() && records[i].valid ? &records[i] : nullptr;
    checkDetails(c, city, *details, record);
  }
  checkLevelDetailsFolder(c, assetsRoot);
  return faults;
}

}  // namespace cb
