/*
 * Runs posted tasks at an end of frame, in posting order. The tasks live in a shared state that
 * the frame hook holds weakly, so a task may clear or even destroy the queue while a batch is
 * running.
 */
#include "engine/platform/next_frame_queue.h"

#include <utility>

namespace cb {

NextFrameQueue::NextFrameQueue(Engine& engine)
    : state_(std::make_shared<State>()), ticker_(engine, [weak = std::weak_ptr<State>(state_)] {
        if (auto state = weak.lock()) run(state);
      }) {}

NextFrameQueue::~NextFrameQueue() {
  state_->alive = false;
  state_->tasks.clear();
}

void NextFrameQueue::post(std::function<void()> task) {
  if (!task) return;
  state_->tasks.push_back(std::move(task));
}

void NextFrameQueue::clear() {
  ++state_->epoch;
  state_->tasks.clear();
}

void NextFrameQueue::run(const std::shared_ptr<State>& state) {
  if (state->tasks.empty()) return;
  // The batch is taken out first, so a task posted by a running task waits for the next run.
  auto due = std::move(state->tasks);
  state->tasks.clear();
  const std::uint64_t epoch = state->epoch;
  // `state` is a strong copy, so it outlives a task that destroys the queue.
  for (auto& task : due) {
    // Checked before each task, since the one before may have ended or cleared the queue.
    if (!state->alive || state->epoch != epoch) return;
    task();
  }
}

}  // namespace cb
