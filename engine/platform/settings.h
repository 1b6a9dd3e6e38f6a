#pragma once
// The game's fixed identity and service settings, from assets/settings.json. Each engine reads
// its own from its assets folder, once, on first use (Settings::of). Every field has a safe default: a missing file or field (or one of the wrong
// type) costs one log line from the data reader and the default stands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/data_node.h"

namespace cb {

class Engine;

// The longest duration any setting may ask for, in seconds.
inline constexpr double kMaxSettingSeconds = 3600.0;

// Every number read from the settings goes through here: a value outside [min, max] (or not a
// finite number) is reported on the field and `out` keeps its default. True when it was read.
bool readBoundedNumber(const DataNode& node, std::string_view field, double min, double max, double& out);

struct AdSettings {
  std::string mode = "interactive";
  double interstitialMinGapSeconds = 180.0;
  double interstitialQuietStartSeconds = 60.0;
  double rewardedVideoSeconds = 5.0;
  std::string network = "house";
  // On a fresh install no interstitial shows before a first level has been played through.
  bool interstitialsWaitForFirstLevel = true;
};

struct SettingsData {
  std::string appIdentifier = "com.citybrawl.game";
  std::string productName = "City Brawl";
  std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";
  std::string developerPage;
  std::string privacyPolicyPage;
  std::string facebookPage;
  std::string twitterPage;
  std::vector<std::string> otherGamePages;
  std::string leaderboardId = "citybrawl_top_scores";
  bool leaderboardSignedIn = false;
  AdSettings ads;

  std::string storePageUrl() const { return storePagePrefix + appIdentifier; }

  // Reads what the document has over the defaults.
  static SettingsData fromDocument(const DataNode& root);
};

class Settings {
 public:
  explicit Settings(Engine& engine) : engine_(engine) {}
  static Settings& of(Engine& engine);

  // Loads resource "settings" the first time. The reference stays valid while the engine is.
  const SettingsData& get();
  std::string storePageUrl() { return get().storePageUrl(); }

  // For tests and tools: replace what was read, or forget it so the next get() reads again.
  void set(SettingsData data);
  void reset();

 private:
  Engine& engine_;
  std::optional<SettingsData> data_;
};

}  // namespace cb
