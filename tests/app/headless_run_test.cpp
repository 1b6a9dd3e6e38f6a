// The headless runner: same options, same run; bad options fall back with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless_run.h"
#include "app/options.h"
#include "engine/core/log.h"

namespace cb::test {
namespace {

// Takes the arguments by value, so the program name put in front below stays out of the caller's
// list and the same list can be run again.
std::string runOnce(std::vector<const char*> args) {
  args.insert(args.begin(), "citybrawl");
  // parseOptions reads an argv-style array: its first entry is the program name and is included in
  // the count.
  const Options options = parseOptions(static_cast<int>(args.size()), args.data());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
  Log::setEcho(false);
  return out.str();
}

// The whole output text is compared, not just the final result. The two searches after it make
// sure the runs really played level 27 with hero 3, since two equally empty outputs would also
// match.
TEST(HeadlessRun, SameOptionsGiveTheSameRun) {
  const std::vector<const char*> args{"--headless", "--level", "27", "--hero", "3", "--seed", "99", "--frames", "300"};
  const std::string first = runOnce(args);
  const std::string second = runOnce(args);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("level 27 (mode 3, escape), hero 3"), std::string::npos) << first;
  EXPECT_NE(first.find("safe place at"), std::string::npos);
}

// Each bad command line must leave exactly one warning and a usable set of options. Level 1 is the
// fallback for the bad level rows and the untouched default for the others.
TEST(HeadlessRun, BadOptionsAreReportedAndFallBack) {
  struct Case {
    std::vector<const char*> args;
    const char* warning;
  };
  // The level rows sit just outside the range at both ends, and "3x" shows that a number with a
  // tail is refused whole, not read as 3. A frame time of 1e-300 over the default 5 s would be
  // 5e300 frames, far more than an integer can hold.
  const Case cases[] = {
      {{"citybrawl", "--level", "0"}, "--level 0 is not a level (1 to 40); playing level 1"},
      {{"citybrawl", "--level", "41"}, "--level 41 is not a level"},
      {{"citybrawl", "--level", "3x"}, "--level 3x is not a level"},
      {{"citybrawl", "--hero", "6"}, "--hero 6 is not a hero (0 to 5); using hero 0"},
      {{"citybrawl", "--dt", "0"}, "--dt 0 is not a frame time"},
      {{"citybrawl", "--ads", "always"}, "--ads always is not an advert mode"},
      {{"citybrawl", "--fly"}, "unknown option --fly ignored"},
      {{"citybrawl", "--level"}, "--level needs a value"},
      // Durations whose frames cannot be counted: the conversion would overflow.
      {{"citybrawl", "--seconds", "inf"}, "is more frames than a run can count"},
      {{"citybrawl", "--seconds", "1e300"}, "is more frames than a run can count"},
      {{"citybrawl", "--dt", "1e-300"}, "is more frames than a run can count; running 5 s at 1/60 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const Options o = parseOptions(static_cast<int>(c.args.size()), c.args.data());
    ASSERT_EQ(o.warnings.size(), 1u);
    EXPECT_NE(o.warnings[0].find(c.warning), std::string::npos) << o.warnings[0];
    EXPECT_EQ(o.level, 1);
  }
  // The table checks only the message and the level, so the values that replace a bad frame time
  // and a bad hero are checked here.
  const char* tiny[] = {"citybrawl", "--dt", "1e-300"};
  EXPECT_EQ(parseOptions(3, tiny).dt, kDefaultFrameTime);
  const char* hero[] = {"citybrawl", "--hero", "6"};
  EXPECT_EQ(parseOptions(3, hero).hero, 0);
}

// What a run does with its command line: exit code, result lines and complaints.
TEST(HeadlessRun, CommandLinesRunAsTheySay) {
  // Kept in a named string because a case below holds a pointer into it, which must stay good
  // until the loop ends.
  const std::string folder = std::filesystem::temp_directory_path().string();
  // An empty outContains or errContains matches whatever was written, so it checks nothing. A null
  // warning is stricter: the options must then carry no warning at all.
  struct Case {
    std::vector<const char*> args;
    int exitCode;
    const char* outContains;
    const char* errContains;
    const char* warning;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "1"}, 0, "ran 1 frame after set-up", "", nullptr},
      {{"--headless", "--frames", "0"}, 0, "ran 0 frames after set-up", "", nullptr},
      // The option after --script is not taken for its value: no script, and --frames holds.
      {{"--headless", "--script", "--frames", "2"}, 0, "ran 2 frames after set-up", "", "--script needs a value"},
      {{"--headless", "--script", folder.c_str()}, 2, "", "it is a folder", nullptr},
  };
  for (const auto& c : cases) {
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "citybrawl");
    // After the insert, entry 0 is the program name and entry 1 is --headless, so entry 2 is the
    // option that tells the cases apart.
    SCOPED_TRACE(args[2]);
    const Options options = parseOptions(static_cast<int>(args.size()), args.data());
    if (c.warning) {
      ASSERT_EQ(options.warnings.size(), 1u);
      EXPECT_NE(options.warnings[0].find(c.warning), std::string::npos) << options.warnings[0];
    } else {
      EXPECT_TRUE(options.warnings.empty());
    }
    std::ostringstream out;
    std::ostringstream err;
    // Bad options still run and give 0, while a script path that cannot be read as a file gives 2
    // with the reason in err.
    EXPECT_EQ(runHeadless(options, out, err), c.exitCode) << err.str();
    Log::setEcho(false);
    EXPECT_NE(out.str().find(c.outContains), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.errContains), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace cb::test
