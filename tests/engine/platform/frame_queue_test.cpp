#include "engine/platform/next_frame_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

using FrameQueueTest = EngineTest;

TEST_F(FrameQueueTest, TaskRunsAtTheNextEndOfFrameOnlyOnce) {
  NextFrameQueue queue(engine);
  int runs = 0;
  queue.post([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
  frames(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(FrameQueueTest, TaskPostedByATaskWaitsForTheFrameAfter) {
  NextFrameQueue queue(engine);
  std::vector<std::int64_t> ranOn;
  queue.post([&] {
    ranOn.push_back(engine.time().frameCount());
    queue.post([&] { ranOn.push_back(engine.time().frameCount()); });
  });
  frames(2);
  EXPECT_EQ(ranOn, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(FrameQueueTest, ClearedOrDestroyedQueueRunsNothingMore) {
  NextFrameQueue kept(engine);
  int runs = 0;
  // The first task clears its own queue: the second was due in the same frame but must not run.
  kept.post([&] {
    ++runs;
    kept.clear();
  });
  kept.post([&] { ++runs; });
  {
    NextFrameQueue gone(engine);
    gone.post([&] { runs += 100; });
  }
  frames(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(FrameQueueTest, TaskThatDestroysItsQueueEndsTheRun) {
  auto queue = std::make_unique<NextFrameQueue>(engine);
  int runs = 0;
  queue->post([&] {
    ++runs;
    queue.reset();
  });
  queue->post([&] { ++runs; });
  frames(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue, nullptr);
}

// A queue belongs to one engine: another engine's frames never run its work.
TEST(FrameQueueOfTwoEngines, RunsOnlyOnItsOwnEnginesFrames) {
  Engine mine;
  Engine other;
  NextFrameQueue queue(mine);
  int runs = 0;
  queue.post([&] { ++runs; });
  other.runFrames(3, kFrame);
  EXPECT_EQ(runs, 0);
  mine.frame(kFrame);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace cb::test
