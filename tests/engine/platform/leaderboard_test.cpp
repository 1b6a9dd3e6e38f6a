#include "engine/platform/leaderboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/settings.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class LeaderboardTest : public EngineTest {
 protected:
  LeaderboardTest() {
    Leaderboard::reset();
    Settings::reset();
  }
  ~LeaderboardTest() override {
    Leaderboard::reset();
    Settings::reset();
  }
};

TEST_F(LeaderboardTest, SignedInComesFromTheSettingUnlessSet) {
  SettingsData s;
  s.leaderboardSignedIn = true;
  Settings::set(s);
  EXPECT_TRUE(Leaderboard::isSignedIn());
  Leaderboard::setSignedIn(false);
  EXPECT_FALSE(Leaderboard::isSignedIn());
}

TEST_F(LeaderboardTest, ReportIsRecordedAndAnsweredOnceAtTheNextFrame) {
  struct Case {
    bool signedIn;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    Leaderboard::reset();
    Leaderboard::setSignedIn(c.signedIn);
    std::vector<bool> answers;
    Leaderboard::reportScore("citybrawl_top_scores", 4200, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answered inside reportScore";
    ASSERT_EQ(Leaderboard::reports().size(), 1u);
    EXPECT_EQ(Leaderboard::reports()[0].leaderboardId, "citybrawl_top_scores");
    EXPECT_EQ(Leaderboard::reports()[0].score, 4200);
    EXPECT_EQ(Leaderboard::reports()[0].delivered, c.signedIn);
    frames(3);
    EXPECT_EQ(answers, std::vector<bool>{c.signedIn});
  }
}

TEST_F(LeaderboardTest, ResetDropsAnswersNotYetGiven) {
  Leaderboard::setSignedIn(true);
  int answers = 0;
  Leaderboard::reportScore("citybrawl_top_scores", 1, [&](bool) { ++answers; });
  Leaderboard::reportScore("citybrawl_top_scores", 2, nullptr);  // no callback is fine
  Leaderboard::reset();
  frames(2);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(Leaderboard::reports().empty());
}

}  // namespace
}  // namespace cb::test
