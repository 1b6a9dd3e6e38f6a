#pragma once
// The level and city data as plain values, read from assets/ through the resource reader.
// Nothing here touches scene objects; the set-up components turn these into a scene.
//
// Member names follow the data files' field names (spelling included) so a field can be
// found from either side.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/resources.h"

namespace cb {

inline constexpr int kLevelCount = 40;
inline constexpr int kLevelsPerMode = 10;

// Levels 1-10 street fights, 11-20 the monster levels, 21-30 escapes, 31-40 the mission
// that mixes all three.
enum class LevelMode { StreetFight = 1, Monster = 2, Escape = 3, Mixed = 4 };
// Levels past the last mode count as Mixed; levels below 1 as StreetFight.
LevelMode levelModeFor(int levelNo);

// Gangster to Boss are the game's own enemies; a Brawler fights with the character kit's
// melee AI.
enum class EnemyKind { Gangster, Fighter, Brute, Boss, Brawler };
inline constexpr int kEnemyKindCount = 5;
std::optional<EnemyKind> enemyKindFromName(std::string_view name);
const char* enemyKindName(EnemyKind kind);

// {"position":[x,y,z],"rotation":[ex,ey,ez]}; rotation is Euler degrees (forward is +Z, so
// a yaw of ey faces (sin ey, 0, cos ey)).
struct ScenePointData {
  Vec3 position{0.0f};
  Vec3 rotationDegrees{0.0f};
};

// One entry of levels.json.
struct LevelRecordData {
  int levelNo = 0;     // 1-based position in levels.json
  bool valid = false;  // false: a placeholder standing in for a malformed record
  int timer = 0;       // Timer, seconds; 0 means no countdown
  ScenePointData playerPos;
  std::vector<ScenePointData> enemyPos;  // pairs with enemy by index
  std::vector<EnemyKind> enemy;
  std::optional<ScenePointData> safePlace;  // escape levels only
  std::optional<ScenePointData> checkPointPos1;
  std::optional<ScenePointData> checkPointPos2;
  std::optional<ScenePointData> checkPointPos3;
  bool isDialogeActive = false;
  bool playerParticpate = false;
  bool otherParticpent = false;
  bool butcherParticpent = false;
  std::vector<std::string> playerDialoge;
  std::vector<std::string> otherDialoge;
  std::vector<std::string> butcherDialoge;
};

// A spawn marker. Gangster markers carry no reward in the files; theirs reads as 0.
struct MarkerData {
  ScenePointData point;
  float health = 0.0f;
  int reward = 0;
};

// One LevelDetails/LevelN.json. A missing marker array stays std::nullopt, so a set-up step
// can tell "no such array" from "an empty one".
struct LevelDetailsData {
  int levelNo = 0;
  ScenePointData player;
  std::optional<std::vector<MarkerData>> gangsters;
  std::optional<std::vector<MarkerData>> enemies;
  std::optional<std::vector<MarkerData>> monster;
  std::optional<std::vector<MarkerData>> aliens;
  std::optional<std::vector<MarkerData>> hero;
  std::optional<std::vector<MarkerData>> fighter;
  std::optional<std::vector<MarkerData>> svillan;  // Svillan; not part of the enemy total
  float timer = 0.0f;
  int reward = 0;
  std::optional<ScenePointData> finish;
  std::vector<ScenePointData> cameraPositions;
  bool isEscapelevel = false;
  std::vector<std::string> mainString;

  // Markers in the six arrays that make up the enemy total (missing arrays count 0).
  std::size_t countedMarkers() const;
};

// One building block's ground footprint (x and z), closed: its edge is kerb, not road.
struct BlockFootprint {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  float height = 0.0f;
};

// The largest city the loader takes (the shipped one: 4 x 4 blocks, 200 m a side).
inline constexpr int kMaxCityBlocks = 32;         // a side
inline constexpr float kMaxCitySpan = 1000.0f;    // metres a side, and from ground to sky
inline constexpr float kMaxCityReach = 10000.0f;  // metres from the origin, any axis

// The city: a rectangle of ground, roads along every edge and between a regular grid of
// blocks. Along x: road, block, road, ..., block, road (z the same).
struct CityLayout {
  bool valid = false;  // false: city.json was missing or inconsistent; nothing is inside
  std::string name;
  Vec3 boundsMin{0.0f};  // y is the ground height
  Vec3 boundsMax{0.0f};  // y is the highest a camera may go
  float blockSize = 0.0f;
  float roadWidth = 0.0f;
  int blocksX = 0;
  int blocksZ = 0;
  std::vector<float> buildingHeights;  // blocksX * blocksZ, row by row along z

  float groundHeight() const { return boundsMin.y; }
  bool contains(Vec3 point) const;
  // Inside the city and outside every block footprint (height is not checked).
  bool isOnRoad(Vec3 point) const;
  std::vector<BlockFootprint> blocks() const;
  // Centre lines of the roads running along z (given by x) and along x (given by z).
  std::vector<float> roadCentersX() const;
  std::vector<float> roadCentersZ() const;
};

// Reads resource "levels". A record with any fault is logged (its index and field, one line
// each) and replaced by a placeholder with valid == false and its level number, so later
// levels keep their numbers. A missing or non-array file gives an empty list.
std::vector<LevelRecordData> loadLevelRecords(const Resources& resources);

// Reads resource "LevelDetails/Level<levelNo>". Missing, malformed or not an object gives
// std::nullopt. Otherwise it is kept field by field: a faulty field is logged and left at
// its default, a faulty marker is logged and left out (so counts match what can spawn).
std::optional<LevelDetailsData> loadLevelDetails(const Resources& resources, int levelNo);

// Reads resource "city". Missing, inconsistent or too large (see kMaxCity*) gives a layout
// with valid == false, and one log line naming the fault.
CityLayout loadCityLayout(const Resources& resources);

}  // namespace cb
