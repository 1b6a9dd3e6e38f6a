/*
 * Checks that a reported score is recorded at once while its answer waits for the next frame of
 * the same engine. Leaderboard::of gives each engine its own table and sign-in state, so the tests
 * use a second Engine to show that neither reports nor answers cross over.
 */
#include "engine/platform/leaderboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/settings.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class LeaderboardTest : public EngineTest {};

TEST_F(LeaderboardTest, SignedInComesFromTheSettingUnlessSet) {
  SettingsData s;
  s.leaderboardSignedIn = true;
  Settings::of(engine).set(s);
  Leaderboard& board = Leaderboard::of(engine);
  EXPECT_TRUE(board.isSignedIn());
  Engine other;
  // The setting was changed for the fixture's engine alone, so a second engine still starts signed
  // out.
  EXPECT_FALSE(Leaderboard::of(other).isSignedIn()) << "the shipped setting, not the other engine's";
  board.setSignedIn(false);
  EXPECT_FALSE(board.isSignedIn());
}

TEST_F(LeaderboardTest, ReportIsRecordedAndAnsweredOnceAtTheNextFrame) {
  for (const bool signedIn : {true, false}) {
    Engine run;
    Leaderboard& board = Leaderboard::of(run);
    board.setSignedIn(signedIn);
    std::vector<bool> answers;
    board.reportScore("citybrawl_top_scores", 4200, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answered inside reportScore";
    ASSERT_EQ(board.reports().size(), 1u);
    EXPECT_EQ(board.reports()[0].leaderboardId, "citybrawl_top_scores");
    EXPECT_EQ(board.reports()[0].score, 4200);
    // Delivery is settled at report time, before a frame has run.
    EXPECT_EQ(board.reports()[0].delivered, signedIn);
    run.runFrames(3, kFrame);
    // Comparing whole vectors checks value and count together: three frames must still leave one
    // answer.
    EXPECT_EQ(answers, std::vector<bool>{signedIn});
  }
}

TEST_F(LeaderboardTest, EachEngineHasItsOwnTableAndAnswersOnItsOwnFrames) {
  Engine other;
  Leaderboard::of(engine).setSignedIn(true);
  int answers = 0;
  Leaderboard::of(engine).reportScore("citybrawl_top_scores", 1, [&](bool) { ++answers; });
  EXPECT_TRUE(Leaderboard::of(other).reports().empty());
  other.runFrames(2, kFrame);
  EXPECT_EQ(answers, 0) << "another engine's frame gave the answer";
  frames(1);
  EXPECT_EQ(answers, 1);
}

TEST_F(LeaderboardTest, AnswersNotGivenWhenTheirEngineEndsNeverCome) {
  int answers = 0;
  {
    // The inner block destroys the engine while both answers are pending; answers is declared
    // outside it, so the captured reference stays valid.
    Engine gone;
    Leaderboard::of(gone).reportScore("citybrawl_top_scores", 1, [&](bool) { ++answers; });
    Leaderboard::of(gone).reportScore("citybrawl_top_scores", 2, nullptr);  // no callback is fine
  }
  frames(2);
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace cb::test
