/*
 * Checks which addresses the platform hands to its opener, how refusals are logged, and that quit,
 * clipboard and opened addresses are kept per engine. Most tests go through Platform::of on the
 * fixture's engine and then read back the recorded addresses and the engine's log. The last tests
 * install a DesktopUrlOpener that starts a real program, to see how the address arrives there and
 * what happens when the program cannot run.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/settings.h"
#include "engine/runtime/engine.h"
#include "tests/engine/resources/temp_folder.h"

namespace cb {
namespace {

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() {
    Log::setEcho(false);
  }
  Platform& platform() { return Platform::of(engine); }

  Engine engine;
};

struct UrlCase {
  const char* name;
  std::string url;
  bool opens;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }


// Each case gets a fresh fixture, so the exact counts of log lines and opened addresses start from
// zero.
class OpenUrl : public PlatformTest, public ::testing::WithParamInterface<UrlCase> {};

// Addresses come from settings and data files; only web addresses may leave the game.
TEST_P(OpenUrl, OpensOnlyWebAddresses) {
  const UrlCase& c = GetParam();
  EXPECT_EQ(platform().openUrl(c.url), c.opens);
  if (c.opens) {
    EXPECT_EQ(platform().openedUrls(), std::vector<std::string>{c.url});
    EXPECT_EQ(engine.log().countContaining("opening " + c.url), 1u);
  } else {
    // A refusal must leave no record of the address and exactly one log line, so both are checked
    // along with the return value.
    EXPECT_TRUE(platform().openedUrls().empty());
    EXPECT_EQ(engine.log().countContaining("refused to open"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    ::testing::Values(UrlCase{"https", "https://play.google.com/store/apps/details?id=com.citybrawl.game", true},
                      UrlCase{"http", "http://citybrawl.example.com/privacy", true},
                      UrlCase{"upper_case_scheme", "HTTPS://example.com/", true},
                      UrlCase{"shell_characters_are_just_text", "https://example.com/?q=$(id);rm&x=`id`|y", true},
                      UrlCase{"file", "file:///etc/passwd", false},
                      UrlCase{"script", "javascript:alert(1)", false},
                      UrlCase{"option_like", "--help https://example.com", false},
                      UrlCase{"command", "xdg-open https://example.com", false},
                      UrlCase{"other_scheme", "market://details?id=com.citybrawl.game", false},
                      UrlCase{"no_host", "https://", false},
                      UrlCase{"slash_host", "https:///etc/passwd", false},
                      UrlCase{"space", "https://example.com/a b", false},
                      UrlCase{"newline", "https://example.com/\nPlatform: opening https://evil.example", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The text after the line break copies the wording of a successful opening. If the refusal logged
// the address raw, that text would stand on a line of its own and read as a real entry.
TEST_F(PlatformTest, RefusedAddressCannotForgeALogLine) {
  EXPECT_FALSE(platform().openUrl("https://example.com/\nPlatform: opening https://evil.example"));
  for (const auto& line : engine.log().lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST_F(PlatformTest, EmptyAddressOpensNothingAndIsNoFault) {
  // An empty address also returns false, but unlike the refused ones it logs no refusal.
  EXPECT_FALSE(platform().openUrl(""));
  EXPECT_TRUE(platform().openedUrls().empty());
  EXPECT_EQ(engine.log().countContaining("refused"), 0u);
}

TEST_F(PlatformTest, QuitAddressesAndClipboardBelongToOneEngine) {
  Engine other;
  EXPECT_FALSE(platform().quitRequested());
  platform().quit();
  platform().copyToClipboard("copied");
  ASSERT_TRUE(platform().openUrl("https://example.com/"));
  EXPECT_TRUE(platform().quitRequested());
  EXPECT_FALSE(Platform::of(other).quitRequested());
  EXPECT_TRUE(Platform::of(other).clipboard().empty());
  EXPECT_TRUE(Platform::of(other).openedUrls().empty());
}

TEST_F(PlatformTest, IdentityComesFromSettings) {
  SettingsData s;
  s.appIdentifier = "com.example.id";
  s.productName = "Example";
  Settings::of(engine).set(s);
  EXPECT_EQ(platform().appIdentifier(), "com.example.id");
  EXPECT_EQ(platform().productName(), "Example");
}

// Splits the recorder's output at its NUL bytes, so "a\0b\0" gives {"a", "b"} and an empty
// argument is kept as an empty string. Bytes after the last NUL are dropped, and a file that
// cannot be opened gives an empty list.
std::vector<std::string> recordedArgs(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> args;
  std::string current;
  for (char c : bytes) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return args;
}

// The address has to pass openUrl's own check first, and a space would be refused there. ${IFS}
// stands in for it: a shell would expand it to whitespace and run touch on the marker path.
TEST_F(PlatformTest, DesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
  test::TempFolder folder;
  const auto out = folder.path() / "args";
  const auto marker = folder.path() / "pwned";
  // Were a shell involved, this would make the marker file or split the address.
  const std::string url = "https://example.com/a?b=1&c=2;touch${IFS}" + marker.string() + "|x";
  auto owned = std::make_unique<DesktopUrlOpener>(std::vector<std::string>{CB_ARGV_RECORDER, out.string()});
  // Ownership moves to the platform on the next line, so this plain pointer is kept for waiting on
  // the opener later.
  DesktopUrlOpener* opener = owned.get();
  platform().setOpener(std::move(owned));

  ASSERT_TRUE(platform().openUrl(url));
  // The recorder runs as a separate program, so its file is read only after it has ended.
  opener->waitForAll();
  EXPECT_EQ(recordedArgs(out), std::vector<std::string>{url});
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(opener->running(), 0u);
}

TEST_F(PlatformTest, DesktopOpenerWithoutItsProgramFailsWithALine) {
  platform().setOpener(std::make_unique<DesktopUrlOpener>(std::vector<std::string>{"citybrawl-no-such-program"}));
  // The address itself is acceptable, so false here comes from the program failing to start, and
  // the address must not be listed as opened.
  EXPECT_FALSE(platform().openUrl("https://example.com/"));
  EXPECT_TRUE(platform().openedUrls().empty());
  EXPECT_EQ(engine.log().countContaining("could not run citybrawl-no-such-program"), 1u);
}

}  // namespace
}  // namespace cb
