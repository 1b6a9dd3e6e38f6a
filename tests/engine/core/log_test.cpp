#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/engine.h"

namespace cb {
namespace {

// A long session writes far more lines than a book keeps: the newest stay, in order, and
// the book's storage stops growing at its bound.
TEST(Log, ABookKeepsTheNewestLinesWithinItsBound) {
  Log::setEcho(false);
  LogBook book;
  const std::size_t written = 3 * LogBook::kKeptLines + 7;
  std::size_t mostStorage = 0;
  for (std::size_t i = 0; i < written; ++i) {
    Log::info("punch " + std::to_string(i));
    mostStorage = std::max(mostStorage, book.lines().capacity());
  }
  const auto& lines = book.lines();
  EXPECT_LE(mostStorage, LogBook::kKeptLines);
  ASSERT_GE(lines.size(), LogBook::kKeptLines / 2);
  ASSERT_LE(lines.size(), LogBook::kKeptLines);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].text, "punch " + std::to_string(written - lines.size() + k));
  }
  EXPECT_EQ(book.countContaining("punch "), lines.size());
  Log::setEcho(true);
}

// An engine's own lines stay in its book; a line of no engine reaches every book alive, and
// a book hears nothing from before it was made or after it is gone.
TEST(Log, AnEnginesLinesStayInItsOwnBook) {
  Log::setEcho(false);
  Log::info("before anyone listens");
  Engine a;
  Engine b;
  a.log().warning("a: the hero fell");
  b.log().info("b: level won");
  Log::error("data file damaged");
  {
    const LogBook tool;
    Log::info("while the tool reads");
    EXPECT_EQ(tool.lines().size(), 1u);
  }
  EXPECT_EQ(a.log().countContaining("a: the hero fell"), 1u);
  EXPECT_EQ(a.log().countContaining("b: level won"), 0u);
  EXPECT_EQ(b.log().countContaining("a: the hero fell"), 0u);
  EXPECT_EQ(a.log().countContaining("data file damaged"), 1u);
  EXPECT_EQ(b.log().countContaining("data file damaged"), 1u);
  EXPECT_EQ(a.log().countContaining("before anyone listens"), 0u);
  EXPECT_EQ(b.log().lines().size(), 3u);
  Log::setEcho(true);
}

}  // namespace
}  // namespace cb
