/*
 * Drives the advert script commands as JSON lines and checks both the replies and their effect on
 * a real advertising service. Tests raise cards by calling the service directly, then read or
 * change them through commands, so both routes have to reach the same object. Time moves on
 * through the runner's own commands, and reward answers come back through callbacks into test
 * locals.
 */
#include "engine/scripting/ads_commands.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/advertising_service.h"
#include "engine/platform/platform.h"
#include "engine/scripting/script_runner.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

using Json = nlohmann::json;

class AdsCommandsTest : public EngineTest {
 protected:
  // The body runs once all members are built, so the commands are registered on a finished runner
  // and service. ads is declared before runner and is therefore destroyed after it.
  AdsCommandsTest() : runner(engine, kFrame) { addAdvertisingCommands(runner, ads, Platform::of(engine)); }

  Json run(const std::string& line) {
    const std::string reply = runner.runLine(line);
    // With exceptions turned off a malformed reply becomes a discarded value, so the check below
    // can print the raw text.
    Json parsed = Json::parse(reply, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << reply;
    return parsed;
  }

  AdvertisingService ads{engine, AdvertisingOptions{}};
  ScriptRunner runner;
};

TEST_F(AdsCommandsTest, ModeCardAndLogEndToEnd) {
  ads.StartService();
  int answered = 0;
  bool completed = false;

  Json r = run(R"({"cmd":"ads","mode":"complete"})");
  EXPECT_EQ(r["ok"], true);
  EXPECT_EQ(r["mode"], "complete");
  EXPECT_EQ(r["started"], true);
  EXPECT_TRUE(r["card"].is_null());

  ads.ShowRewardedAd([&](bool done, std::string) {
    ++answered;
    completed = done;
  });
  r = run(R"({"cmd":"ads"})");
  EXPECT_EQ(r["card"]["kind"], "rewarded");
  EXPECT_EQ(r["card"]["secondsLeft"], 5.0);

  run(R"({"cmd":"seconds","t":6})");
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(completed);

  ads.ShowFullScreenAd();  // still in the quiet first minute
  r = run(R"({"cmd":"ads.log"})");
  ASSERT_EQ(r["requests"].size(), 2u);
  EXPECT_EQ(r["requests"][0]["kind"], "rewarded");
  EXPECT_EQ(r["requests"][0]["result"], "shown");
  EXPECT_EQ(r["requests"][0]["completed"], true);
  // This is the time of the request: it stays 0 although six seconds have passed since.
  EXPECT_EQ(r["requests"][0]["time"], 0.0);
  EXPECT_EQ(r["requests"][1]["kind"], "interstitial");
  EXPECT_EQ(r["requests"][1]["result"], "refused");
  EXPECT_NE(r["requests"][1]["why"].get<std::string>().find("quiet start"), std::string::npos);
  EXPECT_FALSE(r["requests"][1].contains("completed"));
}

TEST_F(AdsCommandsTest, UnknownModeFailsAndKeepsTheOld) {
  run(R"({"cmd":"ads","mode":"skip"})");
  const Json r = run(R"({"cmd":"ads","mode":"often"})");
  EXPECT_EQ(r["ok"], false);
  EXPECT_NE(r["error"].get<std::string>().find("unknown ads mode \"often\""), std::string::npos);
  EXPECT_EQ(run(R"({"cmd":"ads"})")["mode"], "skip");
  EXPECT_EQ(run(R"({"cmd":"ads","mode":3})")["ok"], false);
}

TEST_F(AdsCommandsTest, CloseEndsTheOpenCardAndFailsWithoutOne) {
  ads.StartService();
  int answered = 0;
  // Starts as true so that the false checked below can only come from the callback.
  bool completed = true;
  ads.ShowRewardedAd([&](bool done, std::string) {
    ++answered;
    completed = done;
  });
  Json r = run(R"({"cmd":"ads.close"})");
  EXPECT_EQ(r["ok"], true);
  EXPECT_EQ(r["closed"], "rewarded");
  // Closing does not call back at once; the answer is handed over as frames run, so one is needed
  // here.
  run(R"({"cmd":"frames","n":1})");
  EXPECT_EQ(answered, 1);
  EXPECT_FALSE(completed);

  r = run(R"({"cmd":"ads.close"})");
  EXPECT_EQ(r["ok"], false);
  EXPECT_EQ(r["error"], "no advert card is showing");
}

TEST_F(AdsCommandsTest, UrlsListsWhatWasOpened) {
  EXPECT_EQ(run(R"({"cmd":"urls"})")["urls"], Json::array());
  Platform::of(engine).openUrl("https://example.com/one");
  Platform::of(engine).openUrl("file:///refused");
  EXPECT_EQ(run(R"({"cmd":"urls"})")["urls"], Json::array({"https://example.com/one"}));
}

}  // namespace
}  // namespace cb::test
