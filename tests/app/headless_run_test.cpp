// The headless runner: same options, same run; bad options fall back with a message.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_run.h"
#include "app/options.h"
#include "engine/core/log.h"

namespace cb::test {
namespace {

std::string runOnce(std::vector<const char*> args) {
  args.insert(args.begin(), "citybrawl");
  const Options options = parseOptions(static_cast<int>(args.size()), args.data());
  std::ostringstream out;
  EXPECT_EQ(runHeadless(options, out), 0);
  Log::setEcho(false);
  return out.str();
}

TEST(HeadlessRun, SameOptionsGiveTheSameRun) {
  const std::vector<const char*> args{"--headless", "--level", "27", "--hero", "3", "--seed", "99", "--frames", "300"};
  const std::string first = runOnce(args);
  const std::string second = runOnce(args);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("level 27 (mode 3, escape), hero 3"), std::string::npos) << first;
  EXPECT_NE(first.find("safe place at"), std::string::npos);
}

TEST(HeadlessRun, BadOptionsAreReportedAndFallBack) {
  struct Case {
    std::vector<const char*> args;
    const char* warning;
  };
  const Case cases[] = {
      {{"citybrawl", "--level", "0"}, "--level 0 is not a level (1 to 40); playing level 1"},
      {{"citybrawl", "--level", "41"}, "--level 41 is not a level"},
      {{"citybrawl", "--level", "3x"}, "--level 3x is not a level"},
      {{"citybrawl", "--hero", "6"}, "--hero 6 is not a hero (0 to 5); using hero 0"},
      {{"citybrawl", "--dt", "0"}, "--dt 0 is not a frame time"},
      {{"citybrawl", "--ads", "always"}, "--ads always is not an advert mode"},
      {{"citybrawl", "--fly"}, "unknown option --fly ignored"},
      {{"citybrawl", "--level"}, "--level needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const Options o = parseOptions(static_cast<int>(c.args.size()), c.args.data());
    ASSERT_EQ(o.warnings.size(), 1u);
    EXPECT_NE(o.warnings[0].find(c.warning), std::string::npos) << o.warnings[0];
    EXPECT_EQ(o.level, 1);
  }
  const char* hero[] = {"citybrawl", "--hero", "6"};
  EXPECT_EQ(parseOptions(3, hero).hero, 0);
}

}  // namespace
}  // namespace cb::test
