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
  NextFrameQueue queue;
  int runs = 0;
  queue.post([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
  frames(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(FrameQueueTest, TaskPostedByATaskWaitsForTheFrameAfter) {
  NextFrameQueue queue;
  std::vector<std::int64_t> ranOn;
  queue.post([&] {
    ranOn.push_back(engine.time().frameCount());
    queue.post([&] { ranOn.push_back(engine.time().frameCount()); });
  });
  frames(2);
  EXPECT_EQ(ranOn, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(FrameQueueTest, ClearedOrDestroyedQueueRunsNothingMore) {
  NextFrameQueue kept;
  int runs = 0;
  // The first task clears its own queue: the second was due in the same frame but must not run.
  kept.post([&] {
    ++runs;
    kept.clear();
  });
  kept.post([&] { ++runs; });
  {
    NextFrameQueue gone;
    gone.post([&] { runs += 100; });
  }
  frames(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(FrameQueueTest, TaskThatDestroysItsQueueEndsTheRun) {
  auto queue = std::make_unique<NextFrameQueue>();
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

// Services outlive engines: a test (or a new run) replaces the engine, and work posted
// afterwards must reach the new one's frames, not the gone one's hooks.
TEST(FrameQueueAcrossEngines, FollowsTheEngineThatIsCurrent) {
  NextFrameQueue queue;
  int runs = 0;
  for (int round = 0; round < 3; ++round) {
    std::optional<Engine> engine;
    engine.emplace();
    queue.post([&] { ++runs; });
    engine->frame(kFrame);
    EXPECT_EQ(runs, round + 1);
  }
}

}  // namespace
}  // namespace cb::test
