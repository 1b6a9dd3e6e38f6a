// A recorded play gives, played back, the same world at every checkpoint, every time; a
// recording whose input was changed does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace cb::test {
namespace {

struct RunResult {
  int code = 0;
  std::string out;
  std::string err;
};

RunResult run(std::vector<const char*> args) {
  args.insert(args.begin(), "citybrawl");
  const Options options = parseOptions(static_cast<int>(args.size()), args.data());
  std::ostringstream out;
  std::ostringstream err;
  RunResult r;
  r.code = runHeadless(options, out, err);
  Log::setEcho(false);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::trunc);
  for (const auto& line : lines) out << line << "\n";
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Level 2 has no story: the autopilot fights from the first second.
    const RunResult recorded = run({"--headless", "--level", "2", "--hero", "1", "--seed", "7", "--autopilot", "--seconds",
                              "25", "--record", recording.c_str()});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    ASSERT_NE(recorded.out.find("recorded to"), std::string::npos) << recorded.out;
  }

  TempFolder folder;
  const std::string recording = (folder / "level2.jsonl").string();
};

TEST_F(ReplayTest, EveryCheckpointGivesItsRecordedHashTwice) {
  const auto lines = linesOf(recording);
  ASSERT_GT(lines.size(), 30u);
  EXPECT_NE(lines.front().find("\"level\":2"), std::string::npos) << lines.front();
  EXPECT_NE(lines.front().find("\"seed\":7"), std::string::npos) << lines.front();
  for (int time = 0; time < 2; ++time) {
    const RunResult replayed = run({"--headless", "--replay", recording.c_str()});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    // 1,500 frames: a checkpoint every 60 and the final one.
    EXPECT_NE(replayed.out.find("1500 frames, 26 of 26 checkpoints give their recorded hash"), std::string::npos)
        << replayed.out;
  }
}

// Frame times that vary from frame to frame, as on a phone, are part of the recording.
TEST_F(ReplayTest, AJitteredFrameTimeReplaysToTheSameHashesTwice) {
  const std::string jittered = (folder / "jittered.jsonl").string();
  const RunResult recorded = run({"--headless", "--level", "2", "--seed", "7", "--autopilot", "--jitter", "0.3",
                                  "--seconds", "20", "--record", jittered.c_str()});
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  for (int time = 0; time < 2; ++time) {
    const RunResult replayed = run({"--headless", "--replay", jittered.c_str()});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("1200 frames, 21 of 21 checkpoints give their recorded hash"), std::string::npos)
        << replayed.out;
  }
  // Played at the steady frame time instead, the same input gives another run.
  auto lines = linesOf(jittered);
  std::erase_if(lines, [](const std::string& line) { return line.find("\"dt\"") != std::string::npos && line.find("\"f\"") != std::string::npos; });
  writeLines(jittered, lines);
  EXPECT_EQ(run({"--headless", "--replay", jittered.c_str()}).code, 1);
}

// The check bites: a recording with its first punch left out plays a different fight.
TEST_F(ReplayTest, AChangedInputIsCaughtAtTheNextCheckpoint) {
  auto lines = linesOf(recording);
  bool removed = false;
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (it->find("\"button\":\"Punch\"") != std::string::npos) {
      lines.erase(it);
      removed = true;
      break;
    }
  }
  ASSERT_TRUE(removed) << "the autopilot never punched";
  writeLines(recording, lines);
  const RunResult replayed = run({"--headless", "--replay", recording.c_str()});
  EXPECT_EQ(replayed.code, 1);
  EXPECT_NE(replayed.err.find("the replay differs from its recording"), std::string::npos) << replayed.err;
}

TEST(Replay, ARecordingThatIsNotOneIsRefused) {
  TempFolder folder;
  const std::string file = (folder / "notes.jsonl").string();
  writeLines(file, {"{\"cmd\":\"frames\",\"n\":10}"});
  const RunResult replayed = run({"--headless", "--replay", file.c_str()});
  EXPECT_EQ(replayed.code, 2);
  EXPECT_NE(replayed.err.find("not a recording"), std::string::npos) << replayed.err;
}

}  // namespace
}  // namespace cb::test
