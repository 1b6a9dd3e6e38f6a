#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace cb {
namespace {

// A long session writes far more lines than the log keeps: the newest stay, in order, and
// the log's storage stops growing at its bound.
TEST(Log, KeepsTheNewestLinesWithinItsBound) {
  Log::setEcho(false);
  Log::clear();
  const std::size_t written = 3 * Log::kKeptLines + 7;
  std::size_t mostStorage = 0;
  for (std::size_t i = 0; i < written; ++i) {
    Log::info("punch " + std::to_string(i));
    mostStorage = std::max(mostStorage, Log::lines().capacity());
  }
  const auto& lines = Log::lines();
  EXPECT_LE(mostStorage, Log::kKeptLines);
  ASSERT_GE(lines.size(), Log::kKeptLines / 2);
  ASSERT_LE(lines.size(), Log::kKeptLines);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].text, "punch " + std::to_string(written - lines.size() + k));
  }
  EXPECT_EQ(Log::countContaining("punch "), lines.size());
  Log::clear();
  Log::setEcho(true);
}

}  // namespace
}  // namespace cb
