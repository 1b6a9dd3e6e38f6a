/*
 * Checks how scene loads finish, above all that an asynchronous load always reaches isDone, with
 * failed and error telling how it ended. The tests hold the shared load record and advance frames
 * until it reports done, or start another load that pushes it aside.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_manager.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class SceneLoadTest : public EngineTest {
 protected:
  // Both scenes have no builder, which is enough here since only names and load states are
  // checked. Menu is active from the start, so a failed load has a scene to stay in.
  SceneLoadTest() {
    engine.scenes().registerScene("Menu", nullptr);
    engine.scenes().registerScene("Game", nullptr);
    engine.scenes().loadNow("Menu");
  }
  // Frames until the load says it is done, at most 100.
  int framesUntilDone(const AsyncLoad& op) {
    int n = 0;
    // The bound turns a load that never ends into a failed check instead of a hang.
    while (!op.isDone && n < 100) {
      frames(1);
      ++n;
    }
    return n;
  }
};

// A loading screen waits on isDone: a load that can never happen must still end, and say so.
TEST_F(SceneLoadTest, AsyncLoadOfAnUnknownSceneCompletesAsFailedAndTheSceneStays) {
  struct Case {
    const char* what;
    // A function pointer lets one table cover both the name and the position overload.
    std::shared_ptr<const AsyncLoad> (*start)(SceneManager&);
    const char* errorMentions;
  };
  const Case cases[] = {
      {"unknown name", [](SceneManager& s) { return s.loadAsync("Nowhere"); }, "Nowhere"},
      {"position past the list", [](SceneManager& s) { return s.loadAsync(7); }, "position 7"},
      {"negative position", [](SceneManager& s) { return s.loadAsync(-1); }, "position -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto op = c.start(engine.scenes());
    ASSERT_TRUE(op);
    // No frame has run yet, so the failure must be known when loadAsync returns.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_NE(op->error.find(c.errorMentions), std::string::npos) << op->error;
    EXPECT_FALSE(engine.scenes().loadPending());
    frames(3);
    EXPECT_EQ(engine.scenes().activeScene(), "Menu");
  }
}

TEST_F(SceneLoadTest, AsyncLoadThatSucceedsIsNotMarkedFailed) {
  auto op = engine.scenes().loadAsync("Game");
  EXPECT_FALSE(op->isDone);
  framesUntilDone(*op);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_TRUE(op->error.empty());
  EXPECT_EQ(engine.scenes().activeScene(), "Game");
}

// A second load replaces a pending asynchronous one; the first must not wait forever.
TEST_F(SceneLoadTest, AsyncLoadOvertakenByAnotherLoadCompletesAsFailed) {
  auto first = engine.scenes().loadAsync("Game");
  frames(1);
  // One frame is not enough to finish, so the first load is truly pending when the second replaces
  // it.
  ASSERT_FALSE(first->isDone);
  auto second = engine.scenes().loadAsync("Menu");
  EXPECT_TRUE(first->isDone);
  EXPECT_TRUE(first->failed);
  // The replacement must take frames of its own and not inherit the first one's completion.
  EXPECT_GT(framesUntilDone(*second), 0);
  EXPECT_FALSE(second->failed);
  EXPECT_EQ(engine.scenes().activeScene(), "Menu");

  auto third = engine.scenes().loadAsync("Game");
  // A plain load, and loadNow further down, must also close a pending asynchronous load before
  // they return.
  EXPECT_TRUE(engine.scenes().load("Menu"));
  EXPECT_TRUE(third->isDone);
  EXPECT_TRUE(third->failed);

  auto fourth = engine.scenes().loadAsync("Game");
  EXPECT_TRUE(engine.scenes().loadNow("Menu"));
  EXPECT_TRUE(fourth->isDone);
  EXPECT_TRUE(fourth->failed);
}

}  // namespace
}  // namespace cb::test
