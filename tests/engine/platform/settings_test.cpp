/*
 * Checks how settings are read from settings.json, what stands in for a missing or faulty field,
 * and how set overrides what was read. Tests of the whole path go through Settings::of, which
 * reads from the engine's Resources root on first use and then keeps the result. Tests of single
 * faults skip the file and hand JSON text to parse, then count lines in the fixture engine's log.
 * Those counts are exact, so the text each case supplies must hold no fault but the one under
 * test.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "tests/engine/resources/temp_folder.h"

namespace cb {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    // Echo is a static switch on Log, not part of one engine; the lines are still recorded and can
    // be counted.
    Log::setEcho(false);
  }
  Settings& settings() { return Settings::of(engine); }

  Engine engine;

  // Text that does not parse as a document gives plain defaults, so a test that expects defaults
  // should also check the log or a field that differs from them.
  static SettingsData parse(const std::string& text) {
    auto doc = DataDocument::parse("settings.json", text);
    return doc ? SettingsData::fromDocument(doc->root()) : SettingsData{};
  }
};

TEST_F(SettingsTest, ShippedFileGivesEveryField) {
  const SettingsData& s = settings().get();
  EXPECT_EQ(s.appIdentifier, "com.citybrawl.game");
  EXPECT_EQ(s.productName, "City Brawl");
  EXPECT_EQ(settings().storePageUrl(), "https://play.google.com/store/apps/details?id=com.citybrawl.game");
  EXPECT_FALSE(s.developerPage.empty());
  EXPECT_FALSE(s.privacyPolicyPage.empty());
  EXPECT_FALSE(s.facebookPage.empty());
  EXPECT_FALSE(s.twitterPage.empty());
  EXPECT_EQ(s.otherGamePages.size(), 2u);
  EXPECT_EQ(s.leaderboardId, "citybrawl_top_scores");
  EXPECT_EQ(s.ads.mode, "interactive");
  EXPECT_EQ(s.ads.interstitialMinGapSeconds, 180.0);
  EXPECT_EQ(s.ads.interstitialQuietStartSeconds, 60.0);
  EXPECT_EQ(s.ads.rewardedVideoSeconds, 5.0);
  EXPECT_TRUE(s.ads.interstitialsWaitForFirstLevel);
  // A shipped field that was missing or out of range would fall back to a default with a line, so
  // an empty log shows the values above came from the file.
  EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines().front().text;
}

TEST_F(SettingsTest, MissingFileGivesDefaultsWithOneLine) {
  test::TempFolder empty;
  // The root has to change before the first get, because the settings are read only once.
  Resources::of(engine).setRoot(empty.path());
  const SettingsData& s = settings().get();
  EXPECT_EQ(s.storePageUrl(), SettingsData{}.storePageUrl());
  EXPECT_EQ(s.ads.interstitialMinGapSeconds, 180.0);
  EXPECT_TRUE(s.ads.interstitialsWaitForFirstLevel);
  EXPECT_EQ(engine.log().lines().size(), 1u);
  // Read once: asking again does not read (or log) again.
  (void)settings().get();
  EXPECT_EQ(engine.log().lines().size(), 1u);
}

// A complete file except for the "ads" object each case supplies (none when empty).
std::string withAds(const std::string& ads) {
  // The text is left without its closing brace so that the "ads" member can be appended before it.
  // The top-level values differ from the shipped ones, which lets a test tell a field that was
  // read from one that was not.
  std::string text = R"({"appIdentifier":"com.example.other","productName":"Other","storePagePrefix":"https://s.example/",
    "developerPage":"https://d.example","privacyPolicyPage":"https://p.example","facebookPage":"https://f.example",
    "twitterPage":"https://t.example","otherGamePages":[],"leaderboardId":"top","leaderboardSignedIn":true)";
  if (!ads.empty()) text += R"(,"ads":)" + ads;
  return text + "}";
}

struct FaultCase {
  // Used as the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* ads;
  const char* logged;  // what the one line names
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }


class SettingsFault : public SettingsTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault costs one line and its field only: the rest of the file is still read.
TEST_P(SettingsFault, KeepsTheDefaultForThatFieldOnly) {
  const SettingsData s = parse(withAds(GetParam().ads));
  const SettingsData defaults;
  // The assertion also guards the front() call below, which needs at least one line.
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_NE(engine.log().lines().front().text.find(GetParam().logged), std::string::npos) << engine.log().lines().front().text;
  EXPECT_EQ(s.ads.interstitialMinGapSeconds, defaults.ads.interstitialMinGapSeconds);
  // Every case supplies 9 here while the default is 5, so 9 proves that the fields beside the
  // faulty one were still read.
  EXPECT_EQ(s.ads.rewardedVideoSeconds, 9.0);
  EXPECT_EQ(s.appIdentifier, "com.example.other");
  EXPECT_TRUE(s.leaderboardSignedIn);
}

// All the faults sit in interstitialMinGapSeconds, whose default is 180. The limit is 3600, so
// 2147483648 is refused as too large. 1e39 fits a double but not a float, whose largest value is
// about 3.4e38, and there only the field's name is expected in the line.
INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFault,
    ::testing::Values(
        FaultCase{"missing", R"({"mode":"none","interstitialQuietStartSeconds":60,"rewardedVideoSeconds":9,"network":"house"})",
                  "ads.interstitialMinGapSeconds: missing field"},
        FaultCase{"wrong_type",
                  R"({"mode":"none","interstitialMinGapSeconds":"soon","interstitialQuietStartSeconds":60,
                      "rewardedVideoSeconds":9,"network":"house"})",
                  "ads.interstitialMinGapSeconds"},
        FaultCase{"negative",
                  R"({"mode":"none","interstitialMinGapSeconds":-5,"interstitialQuietStartSeconds":60,
                      "rewardedVideoSeconds":9,"network":"house"})",
                  "must not be negative"},
        // 2^31 seconds would overflow the whole-second countdown on the advert card.
        FaultCase{"beyond_an_hour",
                  R"({"mode":"none","interstitialMinGapSeconds":2147483648,"interstitialQuietStartSeconds":60,
                      "rewardedVideoSeconds":9,"network":"house"})",
                  "is above 3600"},
        FaultCase{"float_overflow",
                  R"({"mode":"none","interstitialMinGapSeconds":1e39,"interstitialQuietStartSeconds":60,
                      "rewardedVideoSeconds":9,"network":"house"})",
                  "ads.interstitialMinGapSeconds"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same upper limit holds for the video length: 2147483648 is refused and the default of 5
// stays. Only lines naming this field are counted.
TEST_F(SettingsTest, RewardedVideoOf2To31SecondsKeepsTheDefault) {
  const SettingsData s = parse(withAds(
      R"({"mode":"none","interstitialMinGapSeconds":30,"interstitialQuietStartSeconds":60,"rewardedVideoSeconds":2147483648})"));
  EXPECT_EQ(s.ads.rewardedVideoSeconds, SettingsData{}.ads.rewardedVideoSeconds);
  EXPECT_EQ(engine.log().countContaining("ads.rewardedVideoSeconds"), 1u);
}

TEST_F(SettingsTest, MissingAdsObjectIsOneLineAndDefaultAds) {
  const SettingsData s = parse(withAds(""));
  // The absent object costs one line as a whole, not one for each field inside it.
  EXPECT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(s.ads.mode, "interactive");
  EXPECT_EQ(s.leaderboardId, "top");
}

TEST_F(SettingsTest, EachEngineReadsItsOwnFolderAndKeepsItsOwnOverride) {
  test::TempFolder folder;
  folder.write("settings.json", withAds(""));
  Engine other;
  Resources::of(other).setRoot(folder.path());
  // This first get makes the other engine read its folder; the override below must then leave that
  // result alone.
  EXPECT_EQ(Settings::of(other).get().appIdentifier, "com.example.other");
  EXPECT_EQ(settings().get().appIdentifier, "com.citybrawl.game");

  SettingsData custom;
  custom.productName = "Changed";
  settings().set(custom);
  EXPECT_EQ(Settings::of(other).get().productName, "Other");
}

TEST_F(SettingsTest, SetReplacesWhatWasRead) {
  SettingsData custom;
  custom.appIdentifier = "com.example.test";
  custom.storePagePrefix = "https://store.example/app/";
  settings().set(custom);
  // The store address is the prefix followed directly by the identifier, so the prefix must bring
  // its own trailing slash.
  EXPECT_EQ(settings().storePageUrl(), "https://store.example/app/com.example.test");
}

}  // namespace
}  // namespace cb
